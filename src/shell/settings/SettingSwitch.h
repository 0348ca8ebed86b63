#pragma once

class QCheckBox;
class ShellHub;

// A check box of the settings pages that stands for one "1"/"0" key of "./user.ini".
// The box is built from the file and writes its key as soon as it changes.
struct SettingSwitch {
    enum class Reading {
        CheckedOnlyWhenOne, // checked when the value is "1"
        CheckedUnlessZero, // checked unless the value is "0" (an empty value too)
    };

    const char* key;
    const char* preset; // the value of an absent key
    Reading reading;

    // Whether the box is checked for what the file holds now.
    bool isCheckedInFile() const;
    // Writes "1" for a checked state (any state but 0) and "0" for an unchecked one. When
    // the file cannot be written the agent is told and the box shows what the file holds
    // again (without writing).
    void write(ShellHub& hub, QCheckBox* box, int state) const;
};
