#pragma once

#include <QString>

// What a back-office page may pass to a bridge method, by the kind of value. Every
// argument arrives as text; a call with one invalid argument is refused as a whole.
enum class BridgeValue {
    VisitorName, // a visitor's user name: the node of a JID (1 to 1023 UTF-8 bytes; no blank, control
                 // character or any of " & ' / : < > @)
    ClientName, // the visitor's client ("web", "android", ...): 1 to 64 characters, none of them a blank,
                // a control character or any of " & ' / < > @ \ ;
    Id, // a session, task or notice id: 1 to 256 characters, no blank, control character or any of " & ' < > \ ;
    ShortText, // a name, number, date or flag: at most 1024 characters, no control character
    LongText, // a title, content, description or reply: at most 65536 characters; of the control
              // characters only tab, line feed and carriage return
    RelativeAddress, // the part of an address after a base: at most 2048 characters, no blank, control
                     // character or backslash (where it leads is checked by its user)
};

struct BridgeArgument {
    BridgeValue kind;
    QString value;

    bool isValid() const;
};
