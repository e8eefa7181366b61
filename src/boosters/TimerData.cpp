/*
 * Stores a timer definition as named fields and reads them back; each name must be the same in
 * both methods for its field to return.
 */
#include "boosters/TimerData.h"

namespace Timers {

void TimerData::Write(Platform::RecordWriter& w) const {
    w.Write("startDate", startDate);
    w.Write("time", time);
    w.Write("key", key);
    w.Write("destroyIfStopsOffline", destroyIfStopsOffline);
}

void TimerData::Read(const Platform::RecordReader& r) {
    r.Read("startDate", startDate);
    r.Read("time", time);
    r.Read("key", key);
    r.Read("destroyIfStopsOffline", destroyIfStopsOffline);
}

}  // namespace Timers
