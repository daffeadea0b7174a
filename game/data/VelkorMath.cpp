/*
 * Computes signed angles, ray, plane and line geometry, and number and unit conversions, without
 * keeping state between calls. The camera raycasts share ScreenRayToPlane, which relies on
 * RayHitsPlane, and DistanceToRayWithSign takes its side from the segment form of SignedAngle. The
 * raycasts answer a miss with the zero vector, which can also be a real hit, so code that must
 * tell them apart needs the bool of RayHitsPlane.
 */
#include "game/data/VelkorMath.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <limits>
#include <string>

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/input/Input.h"
#include "engine/math/Rounding.h"
#include "engine/render/Camera.h"

namespace game {

namespace {

// A null screenPoint stands for the centre of the screen.
engine::Vector3 ScreenRayToPlane(const engine::Plane& plane, const engine::Vector3* screenPoint) {
    engine::Camera* camera = engine::Camera::main();
    if (!camera) return engine::Vector3::zero();
    const engine::Vector3 point = screenPoint
                                      ? *screenPoint
                                      : engine::Vector3(static_cast<float>(camera->pixelWidth() / 2),
                                                        static_cast<float>(camera->pixelHeight() / 2), 0.0f);
    engine::Vector3 hit;
    return VelkorMath::RayHitsPlane(camera->ScreenPointToRay(point), plane, hit) ? hit
                                                                                 : engine::Vector3::zero();
}

}  // namespace

// The cross product gives the turning side; Z has the opposite sign rule to X and Y. From (1,0,0)
// to (0,0,1) about kAxisY, c.y is -1 and the result is +90. Any other axis value, combined flags
// included, gives the unsigned angle.
float VelkorMath::SignedAngle(const engine::Vector3& dir1, const engine::Vector3& dir2, int axis) {
    const float angle = engine::Vector3::Angle(dir1, dir2);
    const engine::Vector3 c = engine::Vector3::Cross(dir1, dir2);
    switch (axis) {
        case kAxisX:
            return c.x > 0 ? -angle : angle;
        case kAxisY:
            return c.y > 0 ? -angle : angle;
        case kAxisZ:
            return c.z > 0 ? angle : -angle;
        default:
            return angle;
    }
}

// With the directions of the example above this form gives -90. DistanceToRayWithSign depends on
// this sign, so changing it would swap its sides.
float VelkorMath::SignedAngle(const engine::Vector3& rectAStart, const engine::Vector3& rectAEnd,
                              const engine::Vector3& rectBStart, const engine::Vector3& rectBEnd, int axis) {
    const engine::Vector3 dirA = rectAEnd - rectAStart;
    const engine::Vector3 dirB = rectBEnd - rectBStart;
    const float angle = engine::Vector3::Angle(dirA, dirB);
    const engine::Vector3 c = engine::Vector3::Cross(dirA, dirB);
    switch (axis) {
        case kAxisX:
            return c.x > 0 ? angle : -angle;
        case kAxisY:
            return c.y > 0 ? angle : -angle;
        case kAxisZ:
            return c.z > 0 ? -angle : angle;
        default:
            return angle;
    }
}

// For a ray from the origin along (0,0,1) and kAxisY, the point (2,0,0) gives c.y = -2, a negative
// angle and so +2; the point (-2,0,0) gives -2.
float VelkorMath::DistanceToRayWithSign(const engine::Ray& ray, int axis, const engine::Vector3& point) {
    const engine::Vector3 origin = ray.origin;
    const engine::Vector3 end = ray.origin + ray.direction;
    const float a = SignedAngle(origin, end, point, end, axis);
    // The cross product is the area of the parallelogram on the segment, so dividing by the
    // segment's length leaves the height. The direction need not be a unit vector, but must not be
    // zero.
    const float dist =
        engine::Vector3::Cross(point - origin, point - end).magnitude() / (origin - end).magnitude();
    return a > 0 ? -dist : dist;
}

// The axis must point the positive way: with (0,1,0) a y of 4 becomes 0, with (0,-1,0) it becomes
// 8.
engine::Vector3 VelkorMath::FlatVectorInAxis(const engine::Vector3& vector,
                                             const engine::Vector3& normalizedAxis) {
    return vector - engine::Vector3::Scale(vector, normalizedAxis);
}

engine::Vector3 VelkorMath::PuntoMedioEntrePuntos(const std::vector<engine::GameObject*>& points) {
    engine::Vector3 sum = engine::Vector3::zero();
    int count = 0;
    for (engine::GameObject* go : points) {
        if (!engine::IsAlive(go)) continue;
        sum += go->transform()->position();
        ++count;
    }
    // Dead objects are not counted, so a list of nothing else would divide by zero here.
    return count == 0 ? sum : sum / static_cast<float>(count);
}

bool VelkorMath::RayHitsPlane(const engine::Ray& ray, const engine::Plane& plane, engine::Vector3& hit) {
    hit = engine::Vector3::zero();
    const float vdot = engine::Vector3::Dot(ray.direction, plane.normal);
    // The first term scales with vdot itself, so in effect just a zero or vanishingly small vdot
    // counts as parallel; a slightly tilted ray still hits, far away.
    const float tolerance = std::max(1e-6f * std::abs(vdot), 8.0f * std::numeric_limits<float>::denorm_min());
    if (std::abs(vdot) <= tolerance) return false;
    const float enter = (-engine::Vector3::Dot(ray.origin, plane.normal) - plane.distance) / vdot;
    // Written as a negation so that NaN is a miss too, like a plane behind the origin or passing
    // through it.
    if (!(enter > 0)) return false;
    hit = ray.origin + ray.direction * enter;
    return true;
}

engine::Vector3 VelkorMath::RaycastFromCameraToPlane(const engine::Plane& plane) {
    const engine::Vector3 pointer = engine::Input::mousePosition();
    return ScreenRayToPlane(plane, &pointer);
}

engine::Vector3 VelkorMath::RaycastFromCameraCenterToPlane(const engine::Plane& plane) {
    return ScreenRayToPlane(plane, nullptr);
}

bool VelkorMath::LineIntersection(const Line& line1, const Line& line2, engine::Vector3& intersection) {
    using engine::Vector3;
    const Vector3 v = line2.point - line1.point;
    const Vector3 c12 = Vector3::Cross(line1.direction, line2.direction);
    const Vector3 c32 = Vector3::Cross(v, line2.direction);
    const float planarFactor = Vector3::Dot(v, c12);
    // The first test is for coplanar lines, the second for non-parallel ones. Both limits are
    // absolute, so the length of the directions affects them.
    if (std::abs(planarFactor) < 0.0001f && c12.sqrMagnitude() > 0.0001f) {
        // With line1 from the origin along (1,0,0) and line2 from (3,-2,0) along (0,1,0), c32 is
        // (0,0,3), s is 3 and the lines cross at (3,0,0).
        const float s = Vector3::Dot(c32, c12) / c12.sqrMagnitude();
        intersection = line1.point + line1.direction * s;
        return true;
    }
    intersection = Vector3::zero();
    return false;
}

bool VelkorMath::ClosestPointsOnTwoLines(const Line& line1, const Line& line2,
                                         engine::Vector3& closestPointLine1,
                                         engine::Vector3& closestPointLine2) {
    using engine::Vector3;
    closestPointLine1 = Vector3::zero();
    closestPointLine2 = Vector3::zero();
    const Vector3& d1 = line1.direction;
    const Vector3& d2 = line2.direction;
    const float a = Vector3::Dot(d1, d1);
    const float b = Vector3::Dot(d1, d2);
    const float e = Vector3::Dot(d2, d2);
    const float den = a * e - b * b;
    // Exact comparison: nearly parallel lines pass and can give points very far away.
    if (den == 0) return false;
    const Vector3 r = line1.point - line2.point;
    const float c = Vector3::Dot(d1, r);
    const float f = Vector3::Dot(d2, r);
    const float s = (b * f - c * e) / den;
    const float t = (a * f - c * b) / den;
    closestPointLine1 = line1.point + d1 * s;
    closestPointLine2 = line2.point + d2 * t;
    return true;
}

bool VelkorMath::IsNumberCloseTo(float number, float target, float offset) {
    return std::abs(number - target) <= offset;
}

float VelkorMath::StringToFloat(std::string_view value) {
    std::string text(value);
    // Makes "1,5" read as 1.5. Text with both marks, such as "1.234,5", ends up with two points,
    // is not consumed to its end and is read as 0.
    std::replace(text.begin(), text.end(), ',', '.');
    size_t begin = text.find_first_not_of(" \t\r\n");
    size_t end = text.find_last_not_of(" \t\r\n");
    if (begin == std::string::npos) begin = end = 0;
    const char* first = text.data() + begin;
    const char* last = text.empty() ? first : text.data() + end + 1;
    // std::from_chars does not accept a leading plus sign.
    if (first < last && *first == '+') ++first;
    float result = 0;
    const auto [ptr, ec] = std::from_chars(first, last, result);
    if (ec != std::errc() || ptr != last || first == last) {
        engine::Log::Warningf("[VelkorMath] \"{}\" is not a number; read as 0.", value);
        return 0;
    }
    return result;
}

// 90 km at 60 km/h is 1.5 h, so 5400 s. The speed must not be zero.
float VelkorMath::KmToSeconds(float km, float avgSpeedInKmh) {
    return km / avgSpeedInKmh * 3600.0f;
}
float VelkorMath::KmToHours(float km, float avgSpeedInKmh) {
    return km / avgSpeedInKmh;
}
float VelkorMath::HoursToSeconds(float hours) {
    return hours * 3600.0f;
}
float VelkorMath::SecondsToHours(float seconds) {
    return seconds / 3600.0f;
}

int VelkorMath::ToMiles(float kilometers) {
    const float miles = kilometers * 0.621371f;
    const int64_t rounded = engine::RoundHalfEvenToInt(static_cast<double>(miles));
    // Clamped while still 64 bits wide, because narrowing first could turn a huge distance into an
    // unrelated number.
    return static_cast<int>(
        std::clamp<int64_t>(rounded, std::numeric_limits<int>::min(), std::numeric_limits<int>::max()));
}

}  // namespace game
