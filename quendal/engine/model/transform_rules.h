// Rules that the graph and the contour share for their display transform, the phase rotation of
// complex data and the sizing of their value arrays.
#pragma once

#include <cstdint>
#include <vector>

#include "quendal/engine/model/data_type.h"

// A transform change that the values in memory cannot follow without reading the data again.
bool TransformChangeNeedsReload(int dataType, int oldTransform, int newTransform);

// SetTransform of a graph or contour on its transform word. A code with bit 15 set brings back
// the kept transform. Returns 1 for a change; reload is set to 1 when the data must be read again.
int ApplyTransformCode(int code, int dataType, std::int16_t& transform, std::int16_t& keptTransform, int& reload);

// RotatePhase of a graph or contour: the factor holds the angle while the transform is 10 or more.
// Returns 0 when the data cannot rotate; reload is set to 1 when factor or transform changed.
int RotatePhaseOf(float angle, int dataType, std::int16_t& transform, float& factor, float rotationReference,
                  std::int16_t savedTransform, int& reload);

// Resizes a value array to length zeroed values; false when memory ran out (the array is then empty).
bool ResizeValues(std::vector<float>& values, std::int64_t length);
// The same for an array whose values are all written before they are read again: one of the
// length keeps them, and only its two spare values at the end are zeroed.
bool SizeValues(std::vector<float>& values, std::int64_t length);
void ReleaseValues(std::vector<float>& values);
