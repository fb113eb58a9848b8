/*
 * Checks the electrodes calculator, which takes a typed list of shapes and reports capacitance,
 * fields and voltages of the whole assembly. Single shapes are compared with other calculators and
 * with closed or series solutions, while assemblies of several shapes are checked by inequalities
 * and by relations between their quantities. Further tests cover the list's text: how it is read,
 * written back, split for a table and joined again. Refused texts go as rows to the shared
 * `CalculatorFaultTest`. Most runs start from the default texts and change just the boxes under
 * test.
 */
#include "core/calculators/electrodes.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>

#include "calculators/calculator_run.h"
#include "core/calculation.h"
#include "core/calculators/shape_list.h"
#include "core/calculators/terminal_corona.h"
#include "core/calculators/toroid.h"
#include "field/torus_series.h"

namespace voltaro {
namespace {

using testing_support::CalculatorFaultTest;
using testing_support::Changes;
using testing_support::FaultCase;
using testing_support::run;

// 4π·ε0 in pF/cm: an isolated sphere of radius R cm holds 4π·ε0·R.
constexpr long double isolatedSpherePerCentimetre = 4 * 3.14159265358979323846L * 8.8541878128L / 100;

// Names that both the toroid and the electrodes calculator report; `quantity` fails the test for a
// name that either one leaves out.
const char* const quantitiesOfBoth[] = {"capacitance",   "maximum_field", "breakout_voltage",
                                        "onset_voltage", "charge",        "energy"};

// One sphere as a shape: isolated, the exact 4π·ε0·R; above the floor, the
// terminal calculator's Kelvin image series, with Peek's onset of a sphere.
TEST(Electrodes, OneSphereIsTheExactSphere)
{
    // Choices are given as an item index, and "1" picks the isolated surroundings. With no floor,
    // a centre at height 0 is accepted. The expected capacitance is 1.11265 pF/cm × 10 cm, about
    // 11.13 pF.
    const auto isolated = run(electrodes, {{"shapes", "sphere:10@0"}, {"surroundings", "1"}});
    ASSERT_EQ(isolated.message, "");
    EXPECT_NEAR(isolated.quantity("capacitance") / (isolatedSpherePerCentimetre * 10), 1, 5e-4);
    // The field is taken at the default 100 kV: 100 kV over a 10 cm radius gives 10 kV/cm.
    EXPECT_NEAR(isolated.quantity("maximum_field"), 100.0 / 10, 100.0 / 10 * 2e-3);  // V/R

    struct Case {
        const char* shape;
        const char* radius;
        const char* height;
    };
    // The last case leaves only 2 cm between the sphere and the floor, where the floor's influence
    // is strongest; the others stand well clear of it.
    for (const Case c :
         {Case{"sphere:10@50", "10", "50"}, Case{"sphere:6.75@60", "6.75", "60"}, Case{"sphere:10@12", "10", "12"}}) {
        // Both runs set the surface factor, since it affects the onset voltage and the onsets are
        // comparable only when the factor is the same.
        const auto shape = run(electrodes, {{"shapes", c.shape}, {"surface_factor", "1"}});
        const auto terminal =
            run(terminalCorona, {{"radius", c.radius}, {"height", c.height}, {"surface_factor", "1"}});
        ASSERT_EQ(shape.message, "") << c.shape;
        ASSERT_EQ(terminal.message, "");
        // Ratios keep the tolerance relative for every size. Capacitance must agree within 0.05 %,
        // the onset, which rests on the highest field, within 0.2 %.
        EXPECT_NEAR(shape.quantity("capacitance") / terminal.quantity("capacitance"), 1, 5e-4) << c.shape;
        // The same Peek field over the highest field per kV of each.
        EXPECT_NEAR(shape.quantity("onset_voltage") / terminal.quantity("onset_voltage"), 1, 2e-3) << c.shape;
    }
}

// A torus as a shape is the toroid calculator's, number for number, and so the
// toroidal-coordinate series'.
TEST(Electrodes, OneTorusIsTheToroid)
{
    struct Case {
        const char* shape;
        Changes toroidChanges;
        bool isolated;
    };
    // The empty changes in the first case rely on the toroid calculator's defaults being the same
    // 60 cm, 15 cm and 100 cm. In the last case the lengths convert to what the toroid boxes get:
    // 42.5 in is 107.95 cm, 12 in is 30.48 cm and 60 in is 152.4 cm.
    for (const Case& c : {Case{"torus:60,15@100", {}, false},
                          Case{"torus:20,4@100", {{"outer_diameter", "20"}, {"tube_diameter", "4"}}, true},
                          Case{"torus:42.5in,12\"@60in",
                               {{"outer_diameter", "107.95"}, {"tube_diameter", "30.48"}, {"height", "152.4"}},
                               false}}) {
        Changes toroidChanges = c.toroidChanges;
        Changes shapeChanges{{"shapes", c.shape}};
        // Both calculators take the same item index for isolated surroundings, so one value serves
        // both.
        if (c.isolated)
            toroidChanges["surroundings"] = shapeChanges["surroundings"] = "1";
        const auto shape = run(electrodes, shapeChanges);
        const auto torus = run(toroid, toroidChanges);
        ASSERT_EQ(shape.message, "") << c.shape;
        for (const char* name : quantitiesOfBoth)
            EXPECT_EQ(shape.quantity(name), torus.quantity(name)) << c.shape << " " << name;
        // With a single shape, the highest field on shape 1 is the highest field of the whole
        // assembly.
        EXPECT_EQ(shape.quantity("field_1"), torus.quantity("maximum_field"));
    }
    // The series is a solution independent of both calculators, so this catches an error that the
    // two might share.
    const auto isolated = run(electrodes, {{"shapes", "torus:20,4@0"}, {"surroundings", "1"}});
    const testing_support::TorusSeries series(20, 4);
    EXPECT_NEAR(isolated.quantity("capacitance") / series.capacitance(), 1, 5e-4);
    // Breakout is where the highest field reaches 30 kV/cm. The series gives its field per kV, so
    // breakout voltage times that field, divided by 30, must come to 1.
    EXPECT_NEAR(isolated.quantity("breakout_voltage") * series.highestField() / 30, 1, 2e-3);
}

// Lengths in any unit, blanks about the separators, ";" or line breaks between shapes.
TEST(Electrodes, ReadsTheSameAssemblyHoweverTyped)
{
    // The reference list leaves every potential out; the variants write ":1" on the capsule, so
    // this also fixes 1 as the potential of a shape without one.
    const auto cm = run(electrodes, {{"shapes", "sphere:25@150;torus:80,6@150;capsule:5,60@90"}});
    ASSERT_EQ(cm.message, "");
    // The second text has an empty line and a closing ";", which must not count as shapes.
    for (const char* typed : {"sphere:250mm@1.5m; torus:800 mm,60mm@150cm; capsule:0.05m,600mm@900mm:1",
                              " sphere : 25 @ 150 \n torus:80,6@150\r\n\ncapsule:5,60@90:1 ;"}) {
        const auto other = run(electrodes, {{"shapes", typed}});
        ASSERT_EQ(other.message, "") << typed;
        // Equality is exact, so converting mm and m must give the very same numbers as typing cm.
        // Equal lines also mean that the output shows the values read, not the text as typed.
        EXPECT_EQ(other.quantities, cm.quantities) << typed;
        EXPECT_EQ(other.lines, cm.lines) << typed;
    }
}

// Files and tables list the shapes as read, in cm with every digit: the text
// gives the same assembly back.
TEST(Electrodes, ReportsItsShapesAsAnInput)
{
    struct Case {
        const char* typed;
        const char* read;
    };
    for (const Case c : {Case{"sphere:250mm@1.5m; torus:800 mm,60mm@150cm; capsule:0.05m,600mm@900mm:1",
                              "sphere:25@150:1; torus:80,6@150:1; capsule:5,60@90:1"},
                         Case{"sphere:1in@10in:0.5\nsphere:10@100", "sphere:2.54@25.4:0.5; sphere:10@100:1"},
                         Case{"disk:60,1e-1@-5:0; torus:80,6@150", "disk:60,0.1@-5:0; torus:80,6@150:1"}}) {
        Inputs in = electrodes.defaults();
        in.setText("shapes", c.typed);
        // Isolated surroundings let the disk at height -5 through, which a floor would rule out.
        in.setChoice("surroundings", 1);
        RowRecorder recorder(electrodes);
        const CalculationRow row = recorder.run(in);
        // One text is recorded per box, in the order of the boxes; the size is asserted before the
        // first entry is read.
        ASSERT_EQ(row.textInputs.size(), electrodes.fields.size());
        EXPECT_EQ(row.textInputs[0], c.read);
        // A list of shapes has no single numeric value, so its place among the numeric inputs
        // stays empty and only its text is filled.
        EXPECT_FALSE(row.inputs[0]);
        in.setText("shapes", c.read);
        const CalculationRow again = RowRecorder(electrodes).run(in);
        // The quantities must match exactly, which holds only if the written text loses no digit.
        // The fault is compared too, so both runs must also end the same way.
        EXPECT_EQ(again.quantities, row.quantities) << c.read;
        EXPECT_EQ(again.fault, row.fault);
    }
}

// The window's table cuts the list at its separators and puts it back
// together: what it writes reads as what was typed, units and left-out
// potentials included, and a shape the reader refuses keeps its texts.
TEST(Electrodes, SplitShapeListJoinsBackToTheSameAssembly)
{
    for (const char* typed :
         {"sphere:25@150; torus:80,6@150; capsule:5,60@90", " sphere:250mm@1.5m:1 ;;\n torus:800 mm, 60mm@150cm:0\n",
          "disk:60,1e-1@-5:0.5", "sphere:1in@10in:0.5\nsphere:10@100"}) {
        const std::vector<ShapeTexts> split = splitShapeList(typed);
        const std::string joined = joinShapeList(split);
        // Both sides go through the reader and are written in its cm form, so differences in
        // blanks, units and separators drop out and only a changed shape fails.
        EXPECT_EQ(shapeListText(readShapeList(joined, "shapes")), shapeListText(readShapeList(typed, "shapes")))
            << typed;
        // Joined text is stable: splitting and joining it once more changes nothing, so repeated
        // trips through the table do not alter the list.
        EXPECT_EQ(joinShapeList(splitShapeList(joined)), joined);
    }
    // Splitting does not judge the text: a torus with one size, an unknown kind and a sphere
    // without a height each still give an entry, with empty texts for what was left out.
    const std::vector<ShapeTexts> odd = splitShapeList("torus:80@150:0; cone:5,5@1; sphere");
    ASSERT_EQ(odd.size(), 3u);
    EXPECT_EQ(odd[0].kind, "torus");
    EXPECT_EQ(odd[0].sizes, std::vector<std::string>{"80"});
    EXPECT_EQ(odd[0].height, "150");
    EXPECT_EQ(odd[0].potential, "0");
    EXPECT_EQ(odd[1].kind, "cone");
    EXPECT_EQ(odd[2].kind, "sphere");
    EXPECT_EQ(odd[2].height, "");
    EXPECT_EQ(shapeSizeNames("torus")[1], "Tube diameter");
    // Two size names are given for each kind; a sphere has one size, so its second name is empty.
    EXPECT_EQ(shapeSizeNames("sphere")[1], "");
}

// Every part's potential counts: a second live part adds less than its own
// capacitance (each shields the other), an earthed part near the terminal
// draws charge to it, and raises the field on it; the highest field is the
// highest of the parts'.
TEST(Electrodes, EachPartTakesItsShare)
{
    // Sphere and ring share a centre without touching: the ring's inner radius is 40 - 6 = 34 cm,
    // 9 cm outside the sphere's 25 cm. The ring's potential is the only thing that differs among
    // the last three runs.
    const auto sphere = run(electrodes, {{"shapes", "sphere:25@150"}});
    const auto ring = run(electrodes, {{"shapes", "torus:80,6@150"}});
    const auto both = run(electrodes, {{"shapes", "sphere:25@150; torus:80,6@150"}});
    const auto earthedRing = run(electrodes, {{"shapes", "sphere:25@150; torus:80,6@150:0"}});
    const auto halfRing = run(electrodes, {{"shapes", "sphere:25@150; torus:80,6@150:0.5"}});
    for (const auto* r : {&sphere, &ring, &both, &earthedRing, &halfRing})
        ASSERT_EQ(r->message, "");
    EXPECT_GT(both.quantity("capacitance"), sphere.quantity("capacitance"));
    EXPECT_LT(both.quantity("capacitance"), sphere.quantity("capacitance") + ring.quantity("capacitance"));
    EXPECT_GT(earthedRing.quantity("capacitance"), sphere.quantity("capacitance"));
    EXPECT_GT(earthedRing.quantity("field_1"), sphere.quantity("field_1"));
    // The earthed ring carries charge of the opposite sign, yet its field is reported as a
    // positive magnitude.
    EXPECT_GT(earthedRing.quantity("field_2"), 0);
    // At half the voltage the ring holds less than live.
    EXPECT_LT(halfRing.quantity("capacitance"), both.quantity("capacitance"));

    for (const auto* r : {&both, &earthedRing, &halfRing}) {
        EXPECT_EQ(r->quantity("maximum_field"), std::max(r->quantity("field_1"), r->quantity("field_2")));
        // The field grows in proportion to the voltage, so the field at the default 100 kV divided
        // by 100 is the field per kV, and breakout voltage times that must be 30 kV/cm.
        EXPECT_NEAR(r->quantity("breakout_voltage") * r->quantity("maximum_field") / 100, 30, 1e-9);
        // pF times kV² is 1e-6 J, which is where the last factor comes from.
        EXPECT_NEAR(r->quantity("energy"), 0.5L * r->quantity("capacitance") * 100 * 100 * 1e-6L, 1e-12L);
    }
}

// Seven shapes: every one has its line, the first six their quantity.
TEST(Electrodes, ReportsTheFirstSixPartsAsQuantitiesAndEveryPartInItsLines)
{
    const auto result =
        run(electrodes, {{"shapes", "sphere:5@20; sphere:5@40; sphere:5@60; sphere:5@80; sphere:5@100; sphere:5@120; "
                                    "sphere:5@140"}});
    ASSERT_EQ(result.message, "");
    // Each shape adds two lines, its description and its field, to eight others: 8 + 2 × 7 = 22.
    // Descriptions start at index 3, so shape 7 is at 9; the field lines run from 12 to 18.
    ASSERT_EQ(result.lines.size(), 8u + 2 * 7);
    EXPECT_EQ(result.lines[9],
              "Shape 7: sphere of radius 5 cm, centre 140 cm above the floor, at the terminal's voltage");
    // The count is signed, so the constant is cast to compare like with like.
    EXPECT_EQ(std::ranges::count_if(result.quantities, [](const auto& q) { return q.first.starts_with("field_"); }),
              static_cast<long>(electrodeFieldQuantities));
    EXPECT_TRUE(result.lines[18].starts_with("  on shape 7 (sphere): ")) << result.lines[18];
}

TEST(Electrodes, DefaultIsTheSphereOnAColumnWithACoronaRing)
{
    // The column is 60 cm long about a centre at 90 cm, so it ends at 120 cm, 5 cm below the
    // sphere's lowest point at 125 cm; the shapes must keep such gaps, as touching ones are
    // refused. The 14 lines are 8 + 2 × 3.
    const auto result = run(electrodes, {});
    ASSERT_EQ(result.message, "");
    ASSERT_EQ(result.lines.size(), 14u);
    EXPECT_EQ(result.lines[1], "Electrode assembly: 3 shapes, above an earthed floor, surface factor 0.9");
    EXPECT_EQ(result.lines[3],
              "Shape 1: sphere of radius 25 cm, centre 150 cm above the floor, at the terminal's voltage");
    EXPECT_EQ(result.lines[4], "Shape 2: torus 80 cm across, tube 6 cm, centre 150 cm above the floor, at the "
                               "terminal's voltage");
    EXPECT_EQ(result.lines[5],
              "Shape 3: capsule of radius 5 cm, 60 cm long, centre 90 cm above the floor, at the terminal's voltage");
}

// Builds a row for a refused shape list: the calculator must stop before its first line and name
// the shapes box, whether the reader or the check of the geometry refuses it.
FaultCase refused(const char* name, const char* shapes, const char* message)
{
    return {name, {{"shapes", shapes}}, 0, message, nullptr, "shapes"};
}

// The overlapping ring has an inner radius of 30 - 6 = 24 cm, less than the sphere's 25 cm. The
// capsule reaches 50 cm below a centre at 40 cm, so it passes through the default floor. Messages
// about geometry give an electrode number only when the list has several shapes, while messages
// from the reader always give the shape's number and its text. The voltage row is written out in
// full because it names another box.
INSTANTIATE_TEST_SUITE_P(
    Electrodes, CalculatorFaultTest,
    testing::ValuesIn(testing_support::faultsOf(
        electrodes,
        {refused("Overlapping", "sphere:25@150; torus:60,6@150",
                 "The sphere (electrode 1) and the torus (electrode 2) touch or overlap"),
         refused("ThroughTheFloor", "capsule:5,100@40",
                 "The lowest point of the capsule must be above the floor: it would touch it"),
         refused("NoRadius", "sphere:0@50", "Each size of the sphere must be more than 0"),
         refused("NegativeTube", "sphere:25@150; torus:80,-6@150",
                 "Each size of the torus (electrode 2) must be more than 0"),
         refused("UnknownUnit", "sphere:25@150; torus:80,6ft@150",
                 "Shape 2 'torus:80,6ft@150': '6ft' is not a valid number"),
         refused("UnknownKind", "cube:25@150",
                 "Shape 1 'cube:25@150': the kind must be sphere, torus, capsule or disk"),
         refused("NoHeight", "sphere:25",
                 "Shape 1 'sphere:25': give it as sphere:RADIUS@HEIGHT or sphere:RADIUS@HEIGHT:POTENTIAL"),
         refused("OneSizeOfTwo", "disk:40@100",
                 "Shape 1 'disk:40@100': give it as disk:DIAMETER,THICKNESS@HEIGHT or "
                 "disk:DIAMETER,THICKNESS@HEIGHT:POTENTIAL"),
         refused("PotentialNotANumber", "sphere:25@150:one",
                 "Shape 1 'sphere:25@150:one': 'one' is not a valid number"),
         refused("NoShape", " ; ", "Give at least one shape, such as sphere:25@150"),
         refused("AllEarthed", "sphere:25@150:0", "No electrode is at the terminal's voltage"),
         FaultCase{
             "RefusedVoltage", {{"voltage", "100 kV"}}, 0, "'100 kV' is not a valid number", nullptr, "voltage"}})),
    testing_support::faultName);

// A list long enough to take seconds checking each pair is refused at once.
TEST(Electrodes, RefusesMoreThanFortyShapes)
{
    // Centres run from 10 to 205 cm in steps of 5, so spheres of radius 1 cm neither overlap nor
    // reach the floor, and the count is the one thing put to the test. Each ends in ";", so the
    // 41st can simply be appended.
    std::string forty;
    for (int i = 0; i < 40; ++i)
        forty += "sphere:1@" + std::to_string(10 + 5 * i) + ";";
    // Forty is the last count accepted, so this run must not give the limit's message, while one
    // sphere more must be refused before any line is written.
    EXPECT_NE(run(electrodes, {{"shapes", forty}}).message, "Give at most 40 shapes");
    testing_support::expectStopsAt(
        electrodes, {"FortyOne", {{"shapes", forty + "sphere:1@500"}}, 0, "Give at most 40 shapes", nullptr, "shapes"});
}

}  // namespace
}  // namespace voltaro
