#include "app/PaperForm.h"
#include "platform/Failure.h"
#include "platform/fake/FakePlatform.h"

#include <functional>
#include <gtest/gtest.h>
#include <memory>
#include <string>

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
    ASSERT_EQ(fake.focusedButton, 7);
    fake.UnloadButton(7);
    EXPECT_EQ(fake.FindButton(7), nullptr);
    EXPECT_THROW(fake.Button(7), Failure);
    EXPECT_EQ(fake.focusedButton, 0) << "the focus goes with the element";
    fake.CreateButton(7);
    ASSERT_NE(fake.FindButton(7), nullptr);
    EXPECT_EQ(fake.Button(7).caption, design::kTemplateCaption);
    EXPECT_FALSE(fake.Button(7).visible);
}

} // namespace
} // namespace vontaro
