#include "app/PaperForm.h"
#include "fake/FakePlatform.h"
#include "panel/ButtonArrayModel.h"
#include "platform/Failure.h"

#include <functional>
#include <gtest/gtest.h>
#include <memory>
#include <string>
#include <vector>

namespace vontaro {
namespace {

// The failure of a call, or "" when it succeeded.
std::string FailureOf(const std::function<void()>& call) {
    try {
        call();
    } catch (const Failure& failure) {
        return failure.what();
    }
    return "";
}

// The rules of existence that every form window's button array follows: the fake's, and the
// paper form's of a reload's trial.
TEST(ButtonArrayTest, ElementsExistFromCreateToUnload) {
    FakePlatform fake;
    PaperForm paper;
    for (FormWindow* window : {static_cast<FormWindow*>(&fake), static_cast<FormWindow*>(&paper)}) {
        SCOPED_TRACE(window == &fake ? "fake" : "paper");
        EXPECT_EQ(FailureOf([&] { window->CreateButton(0); }), ElementExists(0).what());
        EXPECT_EQ(FailureOf([&] { window->CreateButton(1001); }),
                  ElementOutOfRange(1001, 1000).what());
        EXPECT_EQ(FailureOf([&] { window->UnloadButton(0); }), TemplateUnloaded().what());
        EXPECT_EQ(FailureOf([&] { window->SetButtonCaption(3, "x"); }), NoSuchElement(3).what());

        window->CreateButton(3);
        EXPECT_EQ(FailureOf([&] { window->CreateButton(3); }), ElementExists(3).what());
        window->SetButtonCaption(3, "Three");
        window->UnloadButton(3);
        for (const auto& [what, call] :
             std::initializer_list<std::pair<const char*, std::function<void()>>>{
                 {"caption", [&] { window->SetButtonCaption(3, "x"); }},
                 {"left", [&] { window->SetButtonLeft(3, 1); }},
                 {"visible", [&] { window->SetButtonVisible(3, true); }},
                 {"focus", [&] { window->SetButtonFocus(3); }},
                 {"unload", [&] { window->UnloadButton(3); }},
             }) {
            EXPECT_EQ(FailureOf(call), NoSuchElement(3).what()) << what;
        }
        window->CreateButton(3);
        EXPECT_EQ(FailureOf([&] { window->SetButtonCaption(3, "Again"); }), "");
    }
}

// An unloaded element is gone from the fake's record as well: looking it up finds nothing,
// and a new element of the same index starts again from the template.
TEST(ButtonArrayTest, AnUnloadedElementIsNoLongerFound) {
    FakePlatform fake;
    fake.CreateButton(7);
    fake.SetButtonCaption(7, "Seven");
    fake.SetButtonVisible(7, true);
    fake.SetButtonFocus(7);
    ASSERT_EQ(fake.buttons.Focused(), 7);
    fake.UnloadButton(7);
    EXPECT_EQ(fake.FindButton(7), nullptr);
    EXPECT_THROW(fake.Button(7), Failure);
    EXPECT_EQ(fake.buttons.Focused(), 0) << "the focus goes with the element";
    fake.CreateButton(7);
    ASSERT_NE(fake.FindButton(7), nullptr);
    EXPECT_EQ(fake.Button(7).caption, design::kTemplateCaption);
    EXPECT_FALSE(fake.Button(7).visible);
}

// Only a shown, enabled element other than the template takes the focus, and one that stops
// being either loses it.
TEST(ButtonArrayTest, TheFocusGoesOnlyWhereItCanBeUsed) {
    const struct {
        const char* what;
        std::function<void(ButtonArrayModel&)> change; // on element 2, shown and enabled
        bool takes;                                    // whether element 2 takes the focus then
        bool keeps;                                    // whether it keeps it after the change
    } cases[] = {
        {"nothing", [](ButtonArrayModel&) {}, true, true},
        {"hidden", [](ButtonArrayModel& m) { m.SetVisible(2, false); }, false, false},
        {"disabled", [](ButtonArrayModel& m) { m.SetEnabled(2, false); }, false, false},
        {"shown again", [](ButtonArrayModel& m) { m.SetVisible(2, true); }, true, true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        ButtonArrayModel model;
        model.Create(2);
        model.SetVisible(2, true);
        model.Focus(2);
        c.change(model);
        EXPECT_EQ(model.Focused(), c.keeps ? 2 : 0);
        model.LoseFocus();
        model.Focus(2);
        EXPECT_EQ(model.Focused(), c.takes ? 2 : 0);
    }
    ButtonArrayModel model;
    model.At(0).visible = true;
    model.Focus(0);
    EXPECT_EQ(model.Focused(), 0) << "the template never takes it";
    EXPECT_THROW(model.Focus(5), Failure);
}

TEST(ButtonArrayTest, TheElementsThatExistInIndexOrder) {
    ButtonArrayModel model;
    for (const int index : {9, 2, 1000, 4}) {
        model.Create(index);
    }
    model.Unload(4);
    std::vector<int> found;
    for (const auto& [index, element] : model) {
        found.push_back(index);
        EXPECT_FALSE(element.visible) << index;
    }
    EXPECT_EQ(found, (std::vector<int>{0, 2, 9, 1000}));
    EXPECT_EQ(model.Count(), 4);
}

} // namespace
} // namespace vontaro
