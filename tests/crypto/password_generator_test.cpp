/*
 * Checks the password generator both with its own random source and with scripted draws. The
 * scripted source makes the result predictable, so the tests can show which draws are skipped,
 * which are used and when a candidate is thrown away.
 */
#include "crypto/password_generator.h"

#include <algorithm>
#include <deque>
#include <gtest/gtest.h>

namespace {

// Hands out the scripted values in order; nothing stands for a failed draw.
PasswordGenerator::RandomSource scripted(std::deque<std::optional<std::uint32_t>> values)
{
    // The lambda owns the script and shortens it on each call, hence mutable. Drawing more values
    // than were scripted throws, so an unexpected extra draw fails the test.
    return [values = std::move(values)]() mutable {
        if (values.empty()) {
            throw std::logic_error("script exhausted");
        }
        const auto value = values.front();
        values.pop_front();
        return value;
    };
}

std::size_t countFrom(const std::string& password, std::string_view set)
{
    return static_cast<std::size_t>(
        std::ranges::count_if(password, [set](char c) { return set.find(c) != std::string_view::npos; }));
}

// Alphabet indices of the first character of each set: 'a', 'A', '0', '!'.
constexpr std::uint32_t lower = 0;
constexpr std::uint32_t upper = 26;
constexpr std::uint32_t digit = 52;
constexpr std::uint32_t symbol = 62;

} // namespace

TEST(PasswordGenerator, MakesPasswordsOfEverySetFromTheAlphabetOnly)
{
    for (int i = 0; i < 200; ++i) {
        const std::string password = PasswordGenerator::make(20);
        ASSERT_EQ(password.size(), 20u);
        std::size_t total = 0;
        for (const auto set : PasswordGenerator::sets) {
            EXPECT_GE(countFrom(password, set), 1u) << password;
            total += countFrom(password, set);
        }
        // Adding up the counts exposes a character outside the sets, which would make the total
        // smaller than the length.
        EXPECT_EQ(total, 20u) << password;
    }
}

TEST(PasswordGenerator, TwoPasswordsDiffer)
{
    EXPECT_NE(PasswordGenerator::make(20), PasswordGenerator::make(20));
}

TEST(PasswordGenerator, AtLengthFourTakesExactlyOneOfEachSet)
{
    const std::string password = PasswordGenerator::make(4);
    for (const auto set : PasswordGenerator::sets) {
        EXPECT_EQ(countFrom(password, set), 1u) << password;
    }
}

// A failed draw takes up no position: of the seven scripted results three are empty, and the other
// four give "A0!a".
TEST(PasswordGenerator, AsksAgainWhenTheSourceFails)
{
    EXPECT_EQ(PasswordGenerator::make(
                  4, scripted({std::nullopt, std::nullopt, upper, std::nullopt, digit, symbol, lower})),
              "A0!a");
}

// The first two values are skipped without using a position, so 26, 52, 0 and 4294967279 produce
// the four characters.
TEST(PasswordGenerator, NeverUsesAValueOfTheRejectedRange)
{
    // 4294967280 and above would favour the first 16 characters; 4294967279 is the largest value kept.
    EXPECT_EQ(
        PasswordGenerator::make(4, scripted({4294967280u, 4294967295u, upper, digit, lower, 4294967279u})),
        "A0a~");
}

// The first four draws spell "aa0!", which has no upper-case letter. All four are dropped and the
// next four give "A0!b"; replacing a single character would have kept part of the first candidate.
TEST(PasswordGenerator, DrawsAWholeNewCandidateWhenASetIsMissing)
{
    EXPECT_EQ(
        PasswordGenerator::make(4, scripted({lower, lower, digit, symbol, upper, digit, symbol, lower + 1})),
        "A0!b");
}

// Three characters cannot hold one from each of four sets, so no candidate would ever be complete.
TEST(PasswordGenerator, RefusesLengthsBelowFour)
{
    EXPECT_THROW(PasswordGenerator::make(3), PasswordGenerator::LengthTooShort);
    EXPECT_THROW(PasswordGenerator::make(0), PasswordGenerator::LengthTooShort);
}
