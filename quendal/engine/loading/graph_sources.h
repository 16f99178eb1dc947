// A graph's binary sources: the addressing of its y, x and error series, and the readers that
// fill its arrays from those files.
#pragma once

#include <cstdint>
#include <optional>
#include <span>

#include "quendal/engine/loading/binary_reader.h"
#include "quendal/engine/model/data_type.h"
#include "quendal/engine/model/graph.h"

// Element size in bytes of a y type code (0 for an unknown code).
int YElementSize(int type);
// The record size an automatic count gives a binary file of `elements` values of `element_size`
// bytes: the largest power-of-two multiple of the element size, at most 2048, that divides the data.
std::int32_t AutomaticBlockSize(std::int64_t elements, int element_size);
std::optional<ElementKind> BinaryYKind(int y_type);
// The element of the error file that goes with a binary y type.
std::optional<ElementKind> ErrorKind(int y_type);
// The element of a binary x file; the sign of X_TYPE picks the part and kXTypeRotation more
// the rotation.
std::optional<ElementKind> XKind(int x_type);

std::int64_t PointInterval(const GraphDescriptor& record);
std::int64_t PointCount(const GraphDescriptor& record);
SeriesAddress YAddress(const GraphDescriptor& record);
SeriesAddress XAddress(const GraphDescriptor& record);
SeriesAddress ErrorAddress(const GraphDescriptor& record);

// QUENDAL_LOAD_BINARY_Y_DATA: 0, 1 on a read failure, 10 for a transform above 8. For
// PLOT_TYPE 1 with transform 0 the real parts of complex y go into x.
int QUENDAL_LOAD_BINARY_Y_DATA(const DataFile& file, const GraphDescriptor& record, std::span<float> x,
                               std::span<float> y, const ChunkReporter& report = {});
// QUENDAL_LOAD_BINARY_X_DATA: 0, or 1 on a read failure or an x type without a reader.
int QUENDAL_LOAD_BINARY_X_DATA(const DataFile& file, const GraphDescriptor& record, std::span<float> x);
// The error-bar readers, picked by Y_TYPE: 0, or 1.
int ReadErrorSeries(const DataFile& file, const GraphDescriptor& record, std::span<float> errors);
