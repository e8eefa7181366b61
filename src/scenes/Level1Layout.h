#pragma once

#include <cstddef>

#include "platform/math/Vector.h"

namespace Game {

// Where "Level1" puts things, in world units (y up) and in the reference units of the 1080 x 1920 canvas.
// The bank stands on top of the building; the floors hang below it, the first one sold at the top, with the
// elevator shaft along their left side. The camera sees the width of a floor and about four floors at once.
struct Level1Layout {
    static constexpr float kFloorHeight = 3.0f;
    static constexpr float kBankHeight = 3.4f;
    // The room of a floor, right of the shaft.
    static constexpr float kRoomCenterX = 0.9f;
    static constexpr Platform::Vector2 kRoomSize{7.2f, 2.9f};
    static constexpr float kShaftX = -3.6f;
    static constexpr float kShaftWidth = 1.6f;
    static constexpr Platform::Vector2 kCarSize{1.3f, 1.6f};
    // The car waits at the bank's floor, its centre this far above the top of the first floor.
    static constexpr float kCarRestY = 1.2f;
    // The car stops with its centre this far below a floor's centre, standing on the floor.
    static constexpr float kCarStopBelowCenter = 0.6f;

    // Inside a floor, relative to the room's centre.
    static constexpr float kFloorStandY = -1.42f;
    static constexpr float kEntranceX = -3.2f;
    static constexpr float kPatientX = -0.2f;
    static constexpr float kDoctorX = 0.6f;
    static constexpr Platform::Vector2 kCustomerSize{0.7f, 1.4f};
    static constexpr Platform::Vector2 kDoctorSize{0.9f, 1.7f};
    static constexpr float kCustomerSpeed = 3.0f;
    // The floor's panel sits at the right end of its room.
    static constexpr float kPanelX = 2.5f;

    // The camera: half the visible height, and the top of the view a top bar's height above the bank.
    static constexpr float kCameraSize = 8.0f;
    static constexpr float kTopBarWorldHeight = 1.4f;

    // Canvas reference units.
    static constexpr float kTopBarHeight = 160.0f;
    static constexpr Platform::Vector2 kWorkerPanelSize{250.0f, 320.0f};
    static constexpr Platform::Vector2 kBuyPanelSize{600.0f, 300.0f};
    static constexpr float kShopHeight = 900.0f;

    // The world centre of floor i's room (0: the first floor sold).
    [[nodiscard]] static constexpr Platform::Vector3 FloorCenter(std::size_t index) {
        return {kRoomCenterX, -(static_cast<float>(index) + 0.5f) * kFloorHeight, 0};
    }
    // Where the car stops for floor i.
    [[nodiscard]] static constexpr Platform::Vector3 FloorStop(std::size_t index) {
        return {kShaftX, FloorCenter(index).y - kCarStopBelowCenter, 0};
    }
    [[nodiscard]] static constexpr Platform::Vector3 CarRest() { return {kShaftX, kCarRestY, 0}; }
    [[nodiscard]] static constexpr float BuildingBottom(std::size_t floorCount) {
        return -static_cast<float>(floorCount) * kFloorHeight;
    }
    // The camera's y when it shows the top of the building.
    [[nodiscard]] static constexpr float CameraTopY() {
        return kBankHeight + kTopBarWorldHeight - kCameraSize;
    }
    // The camera's y when it shows the bottom of a building of that many floors (never above the top).
    [[nodiscard]] static constexpr float CameraBottomY(std::size_t floorCount) {
        const float y = BuildingBottom(floorCount) + kCameraSize;
        return y < CameraTopY() ? y : CameraTopY();
    }
};

}  // namespace Game
