/*
 * Checks how an item's details become rows, and how those rows are laid out and drawn. The first
 * test formats bare Property rows without a running game; the others run in one where the fixture
 * has added two items. describeItem turns an ItemKey into rows, while ItemDetailList places rows
 * in cells that lines() and cell() read back from its view. Both of these read through list_, so a
 * test has to call list() first.
 */
#include "game/overlays/item_detail.h"

#include <filesystem>

#include "common/mgr_lang.h"
#include "common/mgr_res.h"
#include "common/ui/ui_label.h"
#include "overlay_test.h"

namespace gm {
namespace {

using Property = detail_rows::Property;

TEST(ItemDetailTest, PropertyValuesShowTheBaseItemWhereEffectsChangedThem) {
    struct Case {
        Property row;
        std::string text;
        PropertyChange change;
    };
    // Positional rows give the name, the value, its upper end, the base value and the base's upper
    // end. 5-12 over a base of 5-9 counts as Same, so the change follows the lower value alone. A
    // missing base counts as zero: spl_def 3 is a Gain and move -1 a Loss. The bracket shows only
    // where the base differs, and a percent sign comes after it, as in +2.5(2)%.
    const std::vector<Case> cases = {
        {{"phy_dmg", 5, 9, 5, 9}, "5-9", PropertyChange::Same},
        {{"phy_dmg", 8, 12, 5, 9}, "8-12(5-9)", PropertyChange::Gain},
        {{"phy_dmg", 5, 12, 5, 9}, "5-12(5-9)", PropertyChange::Same},
        {{"phy_dmg", 8, 12, 5, {}}, "8-12", PropertyChange::Gain},  // without both base values, no bracket
        {{.name = "spl_def", .value = 3}, "+3%", PropertyChange::Gain},
        {{.name = "max_hp", .value = 4, .org = 6}, "+4(6)", PropertyChange::Loss},
        {{.name = "move", .value = -1}, "-1", PropertyChange::Loss},
        {{.name = "move", .value = -1, .org = -1}, "-1", PropertyChange::Same},
        {{.name = "phy_dmg_max", .value = 4, .org = 4}, "+4", PropertyChange::Same},
        {{.name = "dodge_rate", .value = 2.5, .org = 2}, "+2.5(2)%", PropertyChange::Gain},
    };
    for (const Case& test : cases) {
        EXPECT_EQ(propertyValueText(test.row), test.text) << test.row.name << " " << test.row.value;
        EXPECT_EQ(propertyChange(test.row), test.change) << test.text;
    }
}

class ItemDetailListTest : public OverlayTest {
protected:
    ItemDetailListTest() {
        // The record names spl_def first and move last, while the rows are expected as phy_dmg,
        // move, spl_def. A list that merely kept the record's order would fail.
        addItem(R"({"id": "test_blade", "category": "equipment", "style": "hand", "genre": "sword", "quality": 2,
                    "properties": "spl_def:2|phy_dmg:5|phy_dmg_max:9|move:-1", "icon": "item_sword_1",
                    "images": "images/shadow.png"})");
        // An upper end without a phy_dmg beside it, so it is not folded into a range and gets a
        // row of its own, shown as +4. With no picture named, the item makes four rows.
        addItem(R"({"id": "test_cap", "category": "equipment", "style": "equipment", "genre": "", "quality": 1,
                    "level_require": 4, "properties": "phy_dmg_max:4", "icon": "item_helm_1"})");
    }

    // Each call replaces the list held in list_, so a reference returned by an earlier call is
    // dead afterwards.
    ItemDetailList& list(ItemDetailOptions options = {}, Size size = {292, 300}) {
        list_ = std::make_unique<ItemDetailList>(app(), emptyScene(), size, TuiListener{}, options);
        return *list_;
    }
    /// The cells of each line, by style.
    std::vector<std::vector<std::string>> lines() const {
        std::vector<std::vector<std::string>> styles;
        // Lines of the view count from 1, the cells within a line from 0.
        for (int line = 1; line <= list_->view().count(); ++line) {
            styles.emplace_back();
            for (const NodePtr& cell : list_->view().row(line).children())
                styles.back().push_back(static_cast<TuiObject&>(*cell).filename);
        }
        return styles;
    }
    // Throws when the line has no such column. The cast is unchecked and relies on the children of
    // a line being TuiObjects.
    TuiObject& cell(int line, int column = 0) const {
        return static_cast<TuiObject&>(*list_->view().row(line).children().at(column));
    }

    std::unique_ptr<ItemDetailList> list_;
};

TEST_F(ItemDetailListTest, RowsFollowTheWeightOfEachPropertyAndHideTheUpperEndOfARange) {
    // The star makes the item bound. With this key the record's quality of 2 comes out as 3 and
    // its damage of 5-9 as 6-10, which is why the value below carries its base in brackets.
    const ItemKey key("*test_blade;keen_1");
    const std::vector<ItemDetailRow> rows = describeItem(app(), key);
    ASSERT_EQ(rows.size(), 7);  // name, text, three properties, description, picture

    const auto& name = std::get<detail_rows::Name>(rows[0]);
    EXPECT_EQ(name.quality, 3);
    EXPECT_EQ(name.value, game().getItemName(key));
    EXPECT_TRUE(name.isBound);
    const auto& kind = std::get<detail_rows::Text>(rows[1]);
    const Language& language = app().mgr_lang;
    EXPECT_EQ(kind.t1, language.getString("caption.bound") + " " + language.getString("caption.equipment"));
    EXPECT_EQ(kind.t3, language.getString("caption.sword"));

    const auto property = [&](std::size_t index) { return std::get<Property>(rows.at(index)); };
    EXPECT_EQ(property(2).name, "phy_dmg");
    EXPECT_EQ(propertyValueText(property(2)), "6-10(5-9)");
    EXPECT_EQ(propertyValueText(property(3)), "-1");
    EXPECT_EQ(property(4).name, "spl_def");
    EXPECT_EQ(std::get<detail_rows::Desc>(rows[5]).value, language.getString("item.test_blade.desc"));
    EXPECT_EQ(std::get<detail_rows::Image>(rows[6]).value, "images/shadow.png");

    // Leaving out the picture takes a row away, 7 to 6. Leaving out the bound caption only
    // shortens the text in the second row.
    EXPECT_EQ(describeItem(app(), key, {.boundCaption = false, .images = false}).size(), 6);
    EXPECT_EQ(std::get<detail_rows::Text>(describeItem(app(), key, {.boundCaption = false})[1]).t1,
              language.getString("caption.equipment"));
}

TEST_F(ItemDetailListTest, ShortRowsOfOneStyleShareALine) {
    ItemDetailList& details = list();
    details.showDetail(ItemKey("test_blade"));
    using Styles = std::vector<std::string>;
    EXPECT_EQ(lines(), (std::vector<Styles>{{"item_item_name"},
                                            {"item_item_text"},
                                            {"item_item_property", "item_item_property"},
                                            {"item_item_property"},
                                            {"item_item_desc"},
                                            {"item_item_image"}}));
    const TuiObject& column1 = cell(3, 1);
    EXPECT_GT(column1.x, cell(3, 0).x);

    // A row added later joins a line that has room for it.
    details.clear();
    // agi opens a line, str fills its second column, int finds it full and starts the next, and
    // the picture takes a line to itself although int's line still has room.
    details.add({Property{.name = "agi", .value = 2}});
    details.add({Property{.name = "str", .value = 1}, Property{.name = "int", .value = 1}});
    details.add({detail_rows::Image{"images/shadow.png"}});
    EXPECT_EQ(lines(), (std::vector<Styles>{
                           {"item_item_property", "item_item_property"}, {"item_item_property"}, {"item_item_image"}}));

    // Four rows and not seven: showDetail drops the three rows added above before it shows the new
    // item.
    details.showDetail(ItemKey("test_cap"));
    EXPECT_EQ(details.rows().size(), 4);
    EXPECT_EQ(lines().size(), 4);
}

TEST_F(ItemDetailListTest, AtTheFootOfAShortViewALineShowsWhollyOrByMoreThanASliver) {
    // The smallest text there is, with its margin.
    constexpr double SLIVER = 12;
    // Going up one unit at a time moves the foot of the view across the lines in small steps, so a
    // cut at an awkward place is not skipped over.
    for (double height = 40; height <= 200; height += 1) {
        list({}, {292, height}).showDetail(ItemKey("test_blade"));
        wait(50);
        const Box view = list_->view().scrollView().contentBounds();
        for (int line = 1; line <= list_->view().count(); ++line) {
            for (const NodePtr& cell : list_->view().row(line).children()) {
                const Box box = cell->contentBounds();
                // The height of the cell that lies inside the view. With a view from 0 to 100 and
                // a cell from 95 to 115 it is 100 - 95 = 5, which fails below. A cell wholly
                // outside gives a negative difference, raised to 0.
                const double shown = std::max(0.0, std::min(box.bottom(), view.bottom()) - std::max(box.y, view.y));
                // A hidden cell passes. A cell lower than SLIVER has to show in full, since the
                // smaller of the two heights is the limit.
                EXPECT_TRUE(shown <= 0 || shown >= std::min(SLIVER, box.height))
                    << "a view of " << height << ": line " << line << " shows " << shown << " of " << box.height;
            }
        }
    }
}

TEST_F(ItemDetailListTest, APictureIsDrawnOnlyFromInsideTheResources) {
    // A server's item record names its pictures: a real picture reached from outside the resources stays undrawn.
    const std::string inside = "images/shadow.png";
    const Path file = app().mgr_res.getFileName(inside);
    ASSERT_TRUE(std::filesystem::is_regular_file(file));
    // The name of the resource directory itself, two levels above the picture, needed to build
    // paths that leave the directory and come back into it.
    const std::string resources = file.parent_path().parent_path().filename().string();
    // Taken from the resource directory, the first three names reach the same existing file. A
    // picture left undrawn was therefore refused for its path and not because nothing was there.
    const std::vector<std::pair<std::string, bool>> cases = {
        {inside, true},
        {"../" + resources + "/" + inside, false},
        {"images/../../" + resources + "/" + inside, false},
        {file.string(), false},
    };
    for (const auto& [name, isDrawn] : cases) {
        SCOPED_TRACE(name);
        ItemDetailList& details = list();
        details.add({detail_rows::Image{name}});
        // A refused picture still has its cell, or cell(1) would throw; only its layerImg stays
        // empty.
        EXPECT_EQ(cell(1).node("layerImg").children().empty(), !isDrawn);
    }
}

TEST_F(ItemDetailListTest, EachScreenChoosesItsMarks) {
    const Language& language = app().mgr_lang;
    const std::string equipment = language.getString("caption.equipment");
    const std::string bound = language.getString("caption.bound") + " " + equipment;
    struct Case {
        ItemDetailOptions options;
        std::size_t icons;
        std::string kind;  ///< The cap's slot caption is its category's, and its genre is empty.
        bool hasRemoveButton;
    };
    // The captions are joined by two spaces, and an empty one keeps its separators. In the second
    // case the category and slot captions are equal, so they merge into one and four spaces
    // follow. In the first the bound caption makes them differ, and both stay.
    const std::vector<Case> cases = {
        {{}, 2, bound + "  " + equipment + "  ", false},
        {{.boundIcon = false, .boundCaption = false}, 1, equipment + "    ", false},
        {{.mergeCaptions = false, .images = false, .removeButton = true}, 2, bound + "  " + equipment + "  ", true},
    };
    for (const Case& test : cases) {
        ItemDetailList& details = list(test.options);
        details.showDetail(ItemKey("*test_cap"));
        EXPECT_EQ(cell(1).node("layerIcon").children().size(), test.icons) << test.kind;
        EXPECT_EQ(cell(1).node("btnRemove").isVisible, test.hasRemoveButton) << test.kind;
        EXPECT_EQ(cell(2).label("lblText").getText(), test.kind);
        // The cap's level_require of 4 is what fills this label; the blade has none.
        EXPECT_TRUE(cell(2).node("lblTextRight").isVisible);
        EXPECT_EQ(cell(3).label("lblValue").getText(), "+4");
    }
    list().showDetail(ItemKey("test_blade"));
    EXPECT_FALSE(cell(2).node("lblTextRight").isVisible);  // no level asked for
}

}  // namespace
}  // namespace gm
