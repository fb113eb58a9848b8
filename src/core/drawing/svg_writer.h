#pragma once

#include <filesystem>
#include <string>

#include "core/drawing/drawing.h"

namespace voltaro {

// The drawing as one SVG sheet of its own size, in millimetres (one user unit
// is 1 mm), each piece a group under its id, each path with its arcs as SVG
// arcs of their true radii, so a cutter takes it as it is.
std::string svgText(const Drawing& drawing);

// Writes svgText(drawing) to `file` atomically, as a design file is saved;
// throws the design file error of the step that failed.
void saveSvg(const std::filesystem::path& file, const Drawing& drawing);

}  // namespace voltaro
