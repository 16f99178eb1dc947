// Transform, phase-rotation and array rules shared by the graph and the contour.
#include "quendal/engine/model/transform_rules.h"

#include <algorithm>
#include <new>

#include "quendal/engine/model/fresh_array.h"

// Changes a caller's display transform in place and sizes its value arrays. ApplyTransformCode and
// RotatePhaseOf set reload to 1 when the data must be read again but never clear it, so an earlier
// 1 survives later calls.
bool TransformChangeNeedsReload(int dataType, int oldTransform, int newTransform)
{
    return IsComplexDataType(dataType) || (oldTransform == 2 && newTransform == 1) || oldTransform >= 5;
}

int ApplyTransformCode(int code, int dataType, std::int16_t& transform, std::int16_t& keptTransform, int& reload)
{
    // The kept transform itself stays as it is, so restoring twice gives the same result, and a
    // restore counts as a change even when both are equal.
    if ((code & 0x8000) != 0) {
        transform = keptTransform;
        reload = 1;
        return 1;
    }
    if (code == transform)
        return 0;
    const int old = transform;
    keptTransform = transform;
    transform = static_cast<std::int16_t>(code);
    if (TransformChangeNeedsReload(dataType, old, code))
        reload = 1;
    return 1;
}

int RotatePhaseOf(float angle, int dataType, std::int16_t& transform, float& factor, float rotationReference,
                  std::int16_t savedTransform, int& reload)
{
    // Adding 10 marks a rotated transform. With transform 1, angle 30 gives 11 and factor 30; a
    // further 15 keeps 11 and makes the factor 45.
    if (!IsComplexDataType(dataType) || transform % 10 >= 2)
        return 0;
    if (angle == 0.0F) // only asks whether the data can rotate
        return 1;
    // The exact value -1 undoes the rotation, so it cannot serve as an angle.
    if (angle == -1.0F) {
        factor = rotationReference;
        transform = savedTransform;
    } else if (transform >= 10) {
        factor += angle;
    } else {
        factor = angle;
        transform = static_cast<std::int16_t>(transform + 10);
    }
    reload = 1;
    return 1;
}

bool ResizeValues(std::vector<float>& values, std::int64_t length)
{
    try {
        if (values.capacity() < static_cast<std::size_t>(length))
            ReserveFreshRoom(values, static_cast<std::size_t>(length));
        values.assign(static_cast<std::size_t>(length), 0.0F);
        return true;
    } catch (const std::bad_alloc&) {
        ReleaseValues(values);
        return false;
    }
}

bool SizeValues(std::vector<float>& values, std::int64_t length)
{
    if (static_cast<std::int64_t>(values.size()) != length)
        return ResizeValues(values, length);
    // The min keeps the start inside an array of length 0 or 1.
    std::fill(values.end() - std::min<std::int64_t>(length, 2), values.end(), 0.0F);
    return true;
}

// The swap gives the memory back, where clear() would keep the capacity.
void ReleaseValues(std::vector<float>& values) { std::vector<float>().swap(values); }
