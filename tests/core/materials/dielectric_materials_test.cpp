/*
 * Runs through the whole material table to check each row's texts, number ranges and lookup by
 * name, then pins the exact wording for one material with a range and one without.
 */
#include "core/materials/dielectric_materials.h"

#include <gtest/gtest.h>

#include <set>
#include <string>

#include "core/number/field_value.h"

namespace voltaro {
namespace {

TEST(DielectricMaterials, EveryRowHasANameALabelNumbersInOrderAndASource)
{
    std::set<std::string_view> names;
    // Taken by reference because the lookup below must return the address of this very row; a copy
    // would never compare equal.
    for (const DielectricMaterial& m : dielectricMaterials()) {
        SCOPED_TRACE(std::string(m.name));
        EXPECT_TRUE(names.insert(m.name).second) << "named twice";
        EXPECT_EQ(m.name.find_first_not_of("abcdefghijklmnopqrstuvwxyz0123456789_"), std::string_view::npos);
        EXPECT_FALSE(m.label.empty());
        EXPECT_FALSE(m.source.empty());
        EXPECT_GE(fieldValue(m.permittivityLow), 1);
        // Equal ends are allowed: they stand for a single value, which a description shows once,
        // as in "εr 2.3".
        EXPECT_LE(fieldValue(m.permittivityLow), fieldValue(m.permittivityHigh));
        EXPECT_GT(fieldValue(m.strengthLow), 0);
        EXPECT_LE(fieldValue(m.strengthLow), fieldValue(m.strengthHigh));
        EXPECT_EQ(findDielectricMaterial(m.name), &m);
    }
    EXPECT_EQ(findDielectricMaterial("unobtainium"), nullptr);
}

TEST(DielectricMaterials, ARangeShowsBothEndsAndFillsItsLowerEnd)
{
    const DielectricMaterial& mica = *findDielectricMaterial("mica");
    EXPECT_EQ(mica.description(), "Mica: εr 5.4–8.7, 39 kV/mm");
    EXPECT_EQ(mica.text(MaterialProperty::relativePermittivity), "5.4");
    EXPECT_EQ(mica.text(MaterialProperty::dielectricStrength), "39");

    const DielectricMaterial& polyethylene = *findDielectricMaterial("polyethylene");
    EXPECT_EQ(polyethylene.description(), "Polyethylene: εr 2.3, 18 kV/mm");
}

}  // namespace
}  // namespace voltaro
