/*
 * Tests for MenuItems, PopupMenuItems and MenuItem against real Win32 menus, checking results by
 * reading the menus back through the system. The helpers Texts and State read the menu by
 * position, independently of the code under test. The last test swaps user32's DeleteMenu import
 * for a recorder and logs each deletion into globals. Each test destroys the menus it created.
 */
#include "base/window/menu.h"

#include "tests/support/import_patch.h"

#include <gtest/gtest.h>

#include <ostream>
#include <string>
#include <vector>

namespace {

// The texts of the menu's items in position order; a separator reads "|".
std::vector<std::string> Texts(HMENU menu)
{
    std::vector<std::string> texts;
    for (int i = 0; i < GetMenuItemCount(menu); ++i) {
        MENUITEMINFOA info = {};
        info.cbSize = sizeof info;
        // Only the type is asked for, because a separator has no string for GetMenuStringA to
        // return.
        info.fMask = MIIM_FTYPE;
        GetMenuItemInfoA(menu, i, TRUE, &info);
        if (info.fType & MFT_SEPARATOR) {
            texts.push_back("|");
            continue;
        }
        char text[64] = {};
        // A 64-byte buffer is enough for these tests' short texts.
        GetMenuStringA(menu, i, text, sizeof text, MF_BYPOSITION);
        texts.push_back(text);
    }
    return texts;
}

UINT State(HMENU menu, int position)
{
    MENUITEMINFOA info = {};
    info.cbSize = sizeof info;
    info.fMask = MIIM_STATE;
    GetMenuItemInfoA(menu, position, TRUE, &info);
    return info.fState;
}

TEST(MenuItems, TheFirstAppendMakesTheMenu)
{
    MenuItems bar;
    PopupMenuItems popup;
    // No menu handle exists until the first Append creates it.
    EXPECT_EQ(bar.Hmenu(), nullptr);
    EXPECT_EQ(bar.Count.Count(), 0);
    ASSERT_TRUE(bar.Append("one", 1));
    ASSERT_TRUE(popup.Append("設定(&S)", 0x2000));
    ASSERT_TRUE(popup.Append("終了(&E)", 0x1000));
    EXPECT_TRUE(IsMenu(bar.Hmenu()));
    EXPECT_TRUE(IsMenu(popup.Hmenu()));
    EXPECT_EQ(bar.Count.Count(), 1);
    EXPECT_EQ(popup.Count.Count(), 2);
    EXPECT_EQ(popup.ItemAt(1).Text.Get(), "終了(&E)");
    EXPECT_EQ(popup.ItemAt(1).Id.Get(), 0x1000u);
    DestroyMenu(bar.Hmenu());
    DestroyMenu(popup.Hmenu());
}

TEST(MenuItem, InsertGoesBeforeTheItemAndTakesADashForASeparator)
{
    PopupMenuItems menu;
    menu.Append("a", 1);
    menu.Append("b", 2);
    // Insert puts the new item at the given item's position, so "a","b" becomes "a","x","b", and
    // the next Insert before "x" gives "a","|","x","b".
    ASSERT_TRUE(menu.ItemAt(1).Insert("x", 5));
    ASSERT_TRUE(menu.ItemAt(1).Insert("-", 6));
    menu.Append("-", 7);
    EXPECT_EQ(Texts(menu.Hmenu()), (std::vector<std::string>{"a", "|", "x", "b", "-"}))
        << "Insert makes a separator of \"-\"; Append keeps it as text";
    // Because of the separator inserted before it, "x" now sits at position 2.
    EXPECT_EQ(menu.ItemAt(2).Id.Get(), 5u);

    ASSERT_TRUE(menu.ItemAt(0).Delete());
    // The items after the deleted one each move down one position.
    EXPECT_EQ(Texts(menu.Hmenu()), (std::vector<std::string>{"|", "x", "b", "-"}));
    DestroyMenu(menu.Hmenu());
}

TEST(MenuItems, LooksItemsUpByPositionIdAndText)
{
    PopupMenuItems menu;
    menu.Append("Open", 10);
    menu.Append("open", 20);
    menu.Append("Again", 10);
    // Ids 10 and 20 are given twice, and ItemById returns the first match.
    EXPECT_EQ(menu.ItemById(10).Position(), 0) << "the lower position wins";
    EXPECT_EQ(menu.ItemById(20).Position(), 1);
    EXPECT_FALSE(menu.ItemById(30).IsAttached());
    EXPECT_EQ(menu.ItemByText("open").Position(), 1) << "exact, case-sensitive";
    EXPECT_FALSE(menu.ItemByText("OPEN").IsAttached());
    EXPECT_EQ(menu.ItemAt(2).Text.Get(), "Again");
    DestroyMenu(menu.Hmenu());
}

TEST(MenuItem, ADetachedItemGivesEmptyValuesAndChangesNothing)
{
    PopupMenuItems menu;
    menu.Append("only", 1);
    menu.ItemAt(0).Checked.Set(true);
    // Both one past the end and a negative position give a detached item.
    for (int32_t position : {1, -1}) {
        MenuItem item = menu.ItemAt(position);
        EXPECT_FALSE(item.IsAttached());
        EXPECT_EQ(item.Position(), -1);
        EXPECT_FALSE(item.Checked.Get());
        EXPECT_FALSE(item.Enabled.Get());
        EXPECT_FALSE(item.RightOder.Get());
        EXPECT_EQ(item.Text.Get(), "");
        EXPECT_EQ(item.Id.Get(), kNoMenuItemId);
        EXPECT_EQ(item.Tag.Get(), 0u);
        EXPECT_FALSE(item.Checked.Set(false));
        EXPECT_FALSE(item.Enabled.Set(false));
        EXPECT_FALSE(item.Text.SetText("x"));
        EXPECT_FALSE(item.Tag.Set(9));
        EXPECT_FALSE(item.Insert("x", 2));
        EXPECT_FALSE(item.Delete());
    }
    // The real item at position 0 keeps its text and its check, so the detached setters reached no
    // item.
    EXPECT_EQ(Texts(menu.Hmenu()), std::vector<std::string>{"only"});
    EXPECT_EQ(State(menu.Hmenu(), 0), static_cast<UINT>(MFS_CHECKED));
    DestroyMenu(menu.Hmenu());
}

TEST(MenuItem, StateSettersWriteTheWholeState)
{
    PopupMenuItems menu;
    menu.Append("item", 1);
    MenuItem item = menu.ItemAt(0);
    EXPECT_TRUE(item.Enabled.Get());
    ASSERT_TRUE(item.Enabled.Set(false));
    // Disabling sets both the grayed and the disabled flag.
    EXPECT_EQ(State(menu.Hmenu(), 0) & (MFS_GRAYED | MFS_DISABLED), static_cast<UINT>(MFS_GRAYED | MFS_DISABLED));
    EXPECT_FALSE(item.Enabled.Get());

    ASSERT_TRUE(item.Checked.Set(true));
    EXPECT_TRUE(item.Checked.Get());
    // Each setter writes the whole state, so setting the check replaced the grayed and disabled
    // flags.
    EXPECT_TRUE(item.Enabled.Get()) << "checking cleared the grayed state";

    ASSERT_TRUE(item.Enabled.Set(true));
    EXPECT_FALSE(item.Checked.Get()) << "enabling removed the check";

    // A copy names the same item.
    MenuItem copy = item;
    ASSERT_TRUE(copy.Checked.Set(true));
    EXPECT_TRUE(item.Checked.Get());
    DestroyMenu(menu.Hmenu());
}

TEST(MenuItem, TextIdTagAndRightJustification)
{
    MenuItems menu;
    menu.Append("old", 42);
    MenuItem item = menu.ItemAt(0);
    ASSERT_TRUE(item.Text.SetText("new"));
    EXPECT_EQ(item.Text.Get(), "new");
    ASSERT_TRUE(item.Text.Format("%s %d", "page", 3));
    EXPECT_EQ(item.Text.Get(), "page 3");
    item.Text.SetText(std::string(600, 't').c_str());
    // 600 characters come back as 511: the read buffer holds 512 bytes, one of them the
    // terminator.
    EXPECT_EQ(item.Text.Get(), std::string(511, 't')) << "read into 512 bytes";
    EXPECT_EQ(item.Id.Get(), 42u);

    ASSERT_TRUE(item.Tag.Set(0xBEEF));
    EXPECT_EQ(item.Tag.Get(), 0xBEEFu);

    EXPECT_FALSE(item.RightOder.Get());
    ASSERT_TRUE(item.RightOder.Set(false));
    EXPECT_TRUE(item.RightOder.Get()) << "Set justifies whatever its argument";
    DestroyMenu(menu.Hmenu());
}

TEST(MenuItem, SetSubMenuOpensTheOtherMenu)
{
    MenuItems bar;
    PopupMenuItems file;
    bar.Append("File", 1);
    file.Append("Exit", 2);
    ASSERT_TRUE(bar.ItemAt(0).SetSubMenu(file));
    EXPECT_EQ(GetSubMenu(bar.Hmenu(), 0), file.Hmenu());
    DestroyMenu(bar.Hmenu()); // takes the submenu with it
}

// Each item deletion the code under test asks the system for: the menu,
// the position, whether by position, and the item's text then.
struct Deletion {
    HMENU menu;
    UINT position;
    bool byPosition;
    std::string text;

    // Needed for EXPECT_EQ on vectors of Deletion.
    bool operator==(const Deletion& other) const
    {
        return menu == other.menu && position == other.position && byPosition == other.byPosition &&
               text == other.text;
    }
};

// Lets gtest print a Deletion when an expectation fails.
void PrintTo(const Deletion& deletion, std::ostream* out)
{
    *out << "\"" << deletion.text << "\" at " << deletion.position << (deletion.byPosition ? " by position" : " by id");
}

// These are globals because the hook is a plain function with no context. systemDeleteMenu holds
// the real DeleteMenu that the hook forwards to.
std::vector<Deletion> deletions;
void* systemDeleteMenu = nullptr;

BOOL WINAPI RecordDeleteMenu(HMENU menu, UINT position, UINT flags)
{
    char text[64] = {};
    // Reads the text before forwarding the call, while the item still exists. The same flags make
    // GetMenuStringA match by position or by id, as the deletion does.
    GetMenuStringA(menu, position, text, sizeof text, flags);
    deletions.push_back(Deletion{menu, position, (flags & MF_BYPOSITION) != 0, text});
    return reinterpret_cast<decltype(&DeleteMenu)>(systemDeleteMenu)(menu, position, flags);
}

TEST(MenuItems, ClearDeletesEveryItemFromTheLastPositionDown)
{
    PopupMenuItems menu;
    menu.Clear(); // nothing to do before the menu exists
    menu.Append("a", 1);
    menu.Append("b", 2);
    menu.Append("c", 3);
    deletions.clear();
    {
        // The block limits the patch's lifetime to the single Clear call.
        ImportPatch patch("user32.dll", "DeleteMenu", reinterpret_cast<void*>(RecordDeleteMenu));
        ASSERT_TRUE(patch.Installed());
        systemDeleteMenu = patch.Original();
        menu.Clear();
    }
    const HMENU hmenu = menu.Hmenu();
    // Deleting from the last position down keeps the positions still to be deleted valid: deleting
    // position 0 first would shift "c" to position 1.
    EXPECT_EQ(deletions, (std::vector<Deletion>{{hmenu, 2, true, "c"}, {hmenu, 1, true, "b"}, {hmenu, 0, true, "a"}}));
    EXPECT_EQ(menu.Count.Count(), 0);
    EXPECT_TRUE(IsMenu(menu.Hmenu())) << "the menu itself stays";
    // After Clear, the same menu handle takes new items.
    menu.Append("d", 4);
    EXPECT_EQ(Texts(menu.Hmenu()), std::vector<std::string>{"d"});
    DestroyMenu(menu.Hmenu());
}

} // namespace
