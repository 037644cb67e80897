#include "Common/Core/SettingsStore.h"
#include "testing/TempFolder.h"

#include <gtest/gtest.h>

namespace {

const UserSetting<QString> Text{QStringLiteral("Section"), QStringLiteral("Text"), QStringLiteral("plain")};
const UserSetting<int> Number{QStringLiteral("Section"), QStringLiteral("Number"), 900};
const UserSetting<bool> Flag{QStringLiteral("Section"), QStringLiteral("Flag"), true};

// A setting reads as written, and as its default when it is missing or when
// the file holds something its type cannot read: a director's hand edit or a
// damaged file never gives a window a width of 0 or a wrong yes.
TEST(SettingsStore, ValuesReadBackAndDamagedOnesFallBackToTheDefault) {
    TempFolder folder;
    const QString file = folder.file(QStringLiteral("settings.ini"));
    {
        TIM settings(file);
        EXPECT_EQ(settings.Read(Text), QStringLiteral("plain"));
        EXPECT_EQ(settings.Read(Number), 900);
        EXPECT_TRUE(settings.Read(Flag));
        settings.Write(Text, QStringLiteral("a, b"));
        settings.Write(Number, -20);
        settings.Write(Flag, false);
        settings.Sync();
    }
    {
        TIM settings(file);
        EXPECT_EQ(settings.Read(Text), QStringLiteral("a, b"));
        EXPECT_EQ(settings.Read(Number), -20);
        EXPECT_FALSE(settings.Read(Flag));
        // A blank text removes the value.
        settings.Write(Text, QStringLiteral("  "));
        EXPECT_EQ(settings.Read(Text), QStringLiteral("plain"));
    }
    folder.write(QStringLiteral("settings.ini"), "[Section]\nText=one,two\nNumber=wide\nFlag=maybe\n");
    TIM settings(file);
    EXPECT_EQ(settings.Read(Text), QStringLiteral("plain"));
    EXPECT_EQ(settings.Read(Number), 900);
    EXPECT_TRUE(settings.Read(Flag));
}

TEST(SettingsStore, ThePasswordKeyHasTheProgramsDefault) {
    TempFolder folder;
    TIM settings(folder.file(QStringLiteral("settings.ini")));
    const QString builtIn = settings.PasswordKey();
    EXPECT_FALSE(builtIn.isEmpty());
    settings.Write(User_Settings::Password_Key, QStringLiteral("our own key"));
    EXPECT_EQ(settings.PasswordKey(), QStringLiteral("our own key"));
    settings.Remove(User_Settings::Password_Key);
    EXPECT_EQ(settings.PasswordKey(), builtIn);
}

} // namespace
