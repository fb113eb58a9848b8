#pragma once

#include <map>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "core/line_sink.h"
#include "core/materials/dielectric_materials.h"
#include "core/number/extended.h"
#include "core/quantity.h"

namespace voltaro {

// An edit box of a calculator window, named as the window names it.
struct FieldInfo {
    std::string_view name;         // "Eradius"
    std::string_view label;        // "Terminal radius (cm)"
    std::string_view defaultText;  // "6.75"
    // Its name for files and the command line where the window's says nothing
    // ("terminal_radius"); empty when the window's name already is that name.
    std::string_view readableName = {};
    std::string_view unit = {};  // "cm"; empty when none

    std::string_view readable() const { return readableName.empty() ? name : readableName; }
};

// A two-item radio group of a calculator window.
struct ChoiceInfo {
    std::string_view name;     // "RGvoltage"
    std::string_view caption;  // "Terminal voltage"
    std::vector<std::string_view> items;
    int defaultIndex;
    std::string_view readableName = {};  // as a field's

    std::string_view readable() const { return readableName.empty() ? name : readableName; }
};

// An edit box that a material of the dielectric list fills.
struct MaterialFill {
    std::string_view field;  // "Ee"
    MaterialProperty property;
};

// What one press of a calculator's button reads: the current texts of its edit
// boxes and the selected items of its radio groups, by control name.
class Inputs {
public:
    void setText(std::string_view field, std::string text);
    void setChoice(std::string_view group, int index);

    const std::string& text(std::string_view field) const;
    int choice(std::string_view group) const;

    // The field value of a box's text, stored as a double and reported to
    // `out` as an input. A refused text throws Error(MalformedNumber) naming the box.
    Stored number(std::string_view field, LineSink& out) const;
    // The length in a box that takes a unit after the number ("12in", "305 mm"),
    // in the box's own unit when none and as the value; reported as number() is.
    Stored length(const FieldInfo& field, LineSink& out) const;
    // The selected item of a radio group, reported to `out` as an input.
    int choice(std::string_view group, LineSink& out) const;

private:
    std::map<std::string, std::string, std::less<>> texts_;
    std::map<std::string, int, std::less<>> choices_;
};

// A box holding a list of items separated by ";" (the shapes of an assembly),
// which the command line also takes one item at a time, ITEM=TEXT repeated.
struct ItemList {
    std::string_view field;  // "shapes"
    std::string_view item;   // "shape"
};

// The values of a field worth searching for the other fields' texts, ends
// included, and why each end is where it is: the end of a sentence said when
// the quantity stops there ("the calibrated range ends at a spacing equal to
// the sphere diameter, 5 cm: use larger spheres"), empty when the end is only
// as far as a search goes.
struct FieldRange {
    double low;
    double high;
    std::string lowWhy = {};
    std::string highWhy = {};
    // Said when the quantity comes nearest the target between the ends.
    std::string turnWhy = {};
};

// The builder's question a calculator answers first: the field a builder
// varies and the quantity it gives ("spacing" gives "breakdown_voltage").
struct Headline {
    std::string_view field;     // by either of its names
    std::string_view quantity;  // "breakdown_voltage"
    // The field's whole valid range for the other texts; when none is given,
    // a millionth to a million times its default value. Throws Error for a
    // refused text of a field it reads.
    FieldRange (*range)(const Inputs& in) = nullptr;
};

// One calculation that a button of a window runs.
struct Calculator {
    std::string_view name;     // its name for the command-line companion: "vdg"
    std::string_view summary;  // one line for --help
    std::vector<FieldInfo> fields;
    std::vector<ChoiceInfo> choices;
    // Every quantity it may report, in the order it reports them.
    std::vector<QuantityInfo> quantities;
    std::vector<CaseInfo> cases;
    // Reads the inputs in its own order and appends its lines, reporting the
    // inputs, quantities and cases to `out` as it goes; stops with an Error at
    // the step that faults, leaving what was appended and reported before it.
    void (*run)(const Inputs& in, LineSink& out);
    // The boxes that a chosen material fills (material=NAME, "Material..."); none
    // when it takes no material.
    std::vector<MaterialFill> materialFills = {};
    // Its list box, if it has one.
    ItemList itemList = {};
    Headline headline = {};

    Inputs defaults() const;
    // By the window's name or the readable one.
    const FieldInfo* field(std::string_view fieldName) const;
    const ChoiceInfo* choice(std::string_view groupName) const;
    const QuantityInfo* quantity(std::string_view quantityName) const;
    // The values of `fieldName` worth searching for the texts `in`: the
    // headline's range for its field, a millionth to a million times the
    // default value for another whose default is more than 0, none otherwise.
    // Throws Error as the headline's range does.
    std::optional<FieldRange> searchRange(std::string_view fieldName, const Inputs& in) const;
};

// Every calculator, in the catalogue's order, each entry's second calculations after its own.
std::span<const Calculator* const> calculators();
const Calculator* findCalculator(std::string_view name);

}  // namespace voltaro
