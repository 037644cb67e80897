/*
 * Checks the score entry field's three free functions: the effect a typed key has given the
 * current text, caret position and selection length; the message a text draws; and the value a
 * text parses to. Each table row runs in a loop that prints the failing input.
 */
#include "tournament/sheets/ScoreField.h"
#include "tournament/sheets/tests/Assertions.h"

#include <gtest/gtest.h>

namespace {

TEST(ScoreField, TypedKeys) {
    using E = ScoreKeyEffect;
    // position is the caret index and selected the number of characters selected from it, so "-7"
    // at 0 with 1 selected has the minus selected.
    struct Case {
        QChar key;
        const char* text;
        int position, selected;
        E effect;
    };
    const std::vector<Case> cases{
        {u'7', "", 0, 0, E::Insert},     {u'-', "", 0, 0, E::Insert},
        {u'-', "7", 0, 0, E::Insert},    {u'-', "7", 1, 0, E::Refuse},     // only first
        {u'-', "-7", 0, 0, E::Refuse},   {u'-', "-7", 0, 1, E::Insert},    // replaces the minus
        {u'-', "-7", 0, 2, E::Insert},   {u'3', "-7", 0, 0, E::Refuse},    // nothing before the minus
        {u'3', "-7", 1, 0, E::Insert},   {u'3', "-7", 0, 1, E::Insert},
        {u'+', "", 0, 0, E::Refuse},     {u'a', "1", 1, 0, E::Refuse},
        {u' ', "1", 1, 0, E::Refuse},    {u'.', "1", 1, 0, E::Refuse},
        {u'\b', "12", 2, 0, E::PassThrough}, {QChar(0x03), "12", 0, 2, E::PassThrough}, // backspace, copy
        {u'\r', "12", 2, 0, E::Enter},   {u'\n', "12", 2, 0, E::Enter},
    };
    // The streamed key code, text and position name the failing row.
    for (const Case& c : cases)
        EXPECT_EQ(Score_Field_Key(c.key, c.text, c.position, c.selected), c.effect)
            << int(c.key.unicode()) << " into " << c.text << " at " << c.position;
}

TEST(ScoreField, ValidationAndValue) {
    // Empty or blank text draws no message. Accepted values run from -99 to 99 with one optional
    // leading minus. Twenty digits count as invalid, not as out of range.
    const std::vector<std::pair<const char*, const char*>> messages{
        {"", ""},        {"  ", ""},       {"0", ""},        {"-0", ""},       {"99", ""},
        {"-99", ""},     {"100", "Value must be at most 99"}, {"-100", "Value must be at least -99"},
        {"-", "Invalid value"}, {"1-", "Invalid value"},  {"--1", "Invalid value"}, {"+5", "Invalid value"},
        {"12345678901234567890", "Invalid value"},
    };
    for (const auto& [text, message] : messages)
        EXPECT_EQ(Score_Field_Message(text), message) << text;

    // "-0" is expected to give -100, not 0. An empty text gives -101, and so does "11" when the
    // second argument is false.
    EXPECT_EQ(Score_Field_Value("-0"), -100);
    EXPECT_EQ(Score_Field_Value("-9"), -9);
    EXPECT_EQ(Score_Field_Value("11"), 11);
    EXPECT_EQ(Score_Field_Value(""), -101);
    EXPECT_EQ(Score_Field_Value("11", false), -101);
    // An out-of-range text given to the value function trips an assertion whose message names
    // Point_Score_From_String.
    EXPECT_EQ(Assertion_Message([] { Score_Field_Value("-100"); }), "Bad score in Point_Score_From_String");
}

} // namespace
