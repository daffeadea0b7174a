#pragma once

#include <string_view>
#include <vector>

#include "engine/math/Plane.h"
#include "engine/math/Ray.h"
#include "engine/math/Vector3.h"
#include "game/data/Line.h"

namespace engine {
class GameObject;
}

namespace game {

// The axis flags of the signed angles.
enum AxisFlag : int { kAxisNone = 0, kAxisX = 1, kAxisY = 2, kAxisZ = 4 };

// Geometry, angles and unit conversions shared by traffic, cameras, jobs and the HUD.
class VelkorMath {
  public:
    // Distance from `point` to the line through the ray, negative on one side as told by the angle
    // about `axis` (traffic lane offsets).
    static float DistanceToRayWithSign(const engine::Ray& ray, int axis, const engine::Vector3& point);
    // Angle in degrees between two segments' directions, signed by `axis`.
    static float SignedAngle(const engine::Vector3& rectAStart, const engine::Vector3& rectAEnd,
                             const engine::Vector3& rectBStart, const engine::Vector3& rectBEnd, int axis);
    // Angle in degrees between two directions, signed by `axis` the opposite way of the segment form.
    static float SignedAngle(const engine::Vector3& dir1, const engine::Vector3& dir2, int axis);
    // vector - vector * axis per component: for a unit axis, the vector with that component zeroed.
    static engine::Vector3 FlatVectorInAxis(const engine::Vector3& vector,
                                            const engine::Vector3& normalizedAxis);
    // Mean world position of the objects (zero for none).
    static engine::Vector3 PuntoMedioEntrePuntos(const std::vector<engine::GameObject*>& points);
    // Where the main camera's ray through the pointer (or the screen centre) meets the plane; zero
    // when it does not, or when there is no main camera.
    static engine::Vector3 RaycastFromCameraToPlane(const engine::Plane& plane);
    static engine::Vector3 RaycastFromCameraCenterToPlane(const engine::Plane& plane);
    // The point where the ray meets the plane in front of its origin.
    static bool RayHitsPlane(const engine::Ray& ray, const engine::Plane& plane, engine::Vector3& hit);
    // The crossing of two coplanar, non-parallel lines; false and zero otherwise.
    static bool LineIntersection(const Line& line1, const Line& line2, engine::Vector3& intersection);
    // The closest points of two non-parallel lines; false and both zero when parallel.
    static bool ClosestPointsOnTwoLines(const Line& line1, const Line& line2,
                                        engine::Vector3& closestPointLine1,
                                        engine::Vector3& closestPointLine2);
    static bool IsNumberCloseTo(float number, float target, float offset);
    // A number with either "," or "." as the decimal point, whatever the system language; 0 with a
    // warning for text that is not a number.
    static float StringToFloat(std::string_view value);
    static float KmToSeconds(float km, float avgSpeedInKmh);
    static float KmToHours(float km, float avgSpeedInKmh);
    static float HoursToSeconds(float hours);
    static float SecondsToHours(float seconds);
    // Whole miles, halves to even.
    static int ToMiles(float kilometers);
};

}  // namespace game
