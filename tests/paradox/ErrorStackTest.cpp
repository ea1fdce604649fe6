/*
 * Checks that errors pushed onto the stack come back newest first, whether read one at a time,
 * handed to the show callback, listed or set as the dialog's text.
 */
#include "platform/paradox/runtime/ErrorStack.h"
#include "platform/paradox/runtime/Boxes.h"

#include "platform/paradox/api/Failure.h"

#include <gtest/gtest.h>

namespace paradox {
namespace {

TEST(ErrorStackTest, NewestOnTopUntilCleared) {
    std::vector<std::vector<ErrorEntry>> shown;
    ErrorStack errors([&](const std::vector<ErrorEntry>& entries) { shown.push_back(entries); });
    EXPECT_EQ(errors.Code(), 0);
    EXPECT_EQ(errors.Message(), "");
    errors.Push(101, "first");
    // 300 characters go in and 255 come back, so a long message is cut and not refused.
    errors.Push(102, std::string(300, 'x'));
    EXPECT_EQ(errors.Code(), 102);
    EXPECT_EQ(errors.Message().size(), 255u);
    EXPECT_THROW(errors.Fail(), pal::Failure);
    errors.Show();
    ASSERT_EQ(shown.size(), 1u);
    EXPECT_EQ(shown[0].size(), 2u);
    // Index 0 is the newest error, 102, so the first one pushed stands at 1.
    EXPECT_EQ(shown[0][1], (ErrorEntry{101, "first"}));
    EXPECT_EQ(errors.Code(), 102); // showing keeps the stack
    errors.Clear();
    EXPECT_EQ(errors.Code(), 0);
}

TEST(ErrorStackTest, KeepsTheNewestHundred) {
    ErrorStack errors(nullptr);
    for (int i = 0; i < 250; ++i)
        errors.Push(static_cast<std::int16_t>(i), "error");
    // Codes 0 to 249 were pushed. The oldest 150 fell out, which leaves 249 down to 150.
    const auto entries = errors.NewestFirst();
    ASSERT_EQ(entries.size(), ErrorStack::kCapacity);
    EXPECT_EQ(entries.front().code, 249);
    EXPECT_EQ(entries.back().code, 150);
}

TEST(ErrorStackTest, TheDialogListsNewestFirst) {
    EXPECT_EQ(ErrorDialogText({{8001, "Cannot convert."}, {105, "Own."}}),
              "8001: Cannot convert.\n105: Own.");
}

} // namespace
} // namespace paradox
