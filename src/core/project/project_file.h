#pragma once

#include <cstddef>
#include <filesystem>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "core/calculator.h"
#include "core/errors.h"

namespace voltaro {

// A project file (.voltaro): the texts and radio choices of every calculator,
// so that a machine designed across windows is kept in one file. It is JSON,
// UTF-8:
//
//   {"format": "Voltaro project", "version": 1,
//    "calculators": {"vdg": {"texts": {"terminal_radius": "6.75", ...},
//                            "choices": {"terminal_voltage_choice": 0}}, ...}}
//
// keyed by calculator name and by the readable names of its boxes and groups
// (a box's window name is read too). File errors, and a file that is no
// project or is damaged, throw Error(ErrorKind::Io) with the message the
// message box shows.

inline constexpr int projectVersion = 1;

// The format marker that tells a project from any other JSON file.
inline constexpr std::string_view projectFormat = "Voltaro project";

// The largest file read: some hundred times what every box at its longest
// text takes, so that a wrong file chosen costs no more than this.
inline constexpr std::size_t largestProjectFile = 16 * 1024 * 1024;

// One calculator's boxes and groups in a project.
struct ProjectEntry {
    const Calculator* calculator;
    // Every box and group of the calculator: a box or group that the file
    // does not name has its default.
    Inputs inputs;
};

// Something the file held that this version does not know, passed over on
// reading: what a newer version wrote, or an item index beyond a group's.
struct ProjectSkip {
    // The calculator whose entry it is in, or the calculator not known itself;
    // empty for the file's own entries.
    std::string calculator;
    std::string what;  // "the box 'wall_thickness'"; empty for a calculator not known

    // "the box 'wall_thickness' of leyden", "the calculator 'coil'"
    std::string text() const;
};

struct Project {
    // In the order of the file; a calculator the file does not name has none.
    std::vector<ProjectEntry> entries;
    std::vector<ProjectSkip> skipped;

    // The entry of `calculator`, or nullptr.
    const ProjectEntry* find(const Calculator& calculator) const;
};

// The project of `bytes`, the contents of a project file.
Project parseProject(std::string_view bytes);

// Reads a project file. A named pipe that no program writes to is refused at
// once, and a file larger than largestProjectFile as soon as it has read that
// far.
Project readProject(const std::filesystem::path& file);

// The bytes of a project file of `entries`, in their order, each holding every
// box and group of its calculator.
std::string projectText(std::span<const ProjectEntry> entries);

// Writes a project file, replacing the file whole or not at all, with the
// refusals of a design file's save (see saveAtomically). Returns the file
// written: the target of a symbolic link.
std::filesystem::path writeProject(const std::filesystem::path& file, std::span<const ProjectEntry> entries);

}  // namespace voltaro
