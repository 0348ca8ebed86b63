#pragma once

// The pages of the settings dialog: the index of each in the dialog's page stack, which
// is also the row of its name in the dialog's page list.
enum class SettingsPage {
    WelcomeMessage = 0,
    Profile = 1,
    AutoAnswer = 2,
    ChatSessionSubject = 3,
    ChangeVoicePlayer = 4,
    CheckNewVersion = 5,
};

inline constexpr int settingsPageCount = 6;
