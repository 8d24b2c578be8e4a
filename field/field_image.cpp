/*
 * Defines the global FieldImage; sizing it allocates pitch times height zeroed pixels and one
 * change flag per row.
 */
#include "field/field_image.h"

FieldImage field_image;

FieldImage::FieldImage(std::int32_t width, std::int32_t height, std::int32_t pitch)
    : width_(width),
      height_(height),
      pitch_(pitch),
      pixels_(static_cast<std::size_t>(pitch) * height),
      changed_rows_(static_cast<std::size_t>(height)) {}
