#pragma once

#include <QColor>

class Canvas;

// The drawings behind the picture aliases, in unit coordinates (see Canvas).
namespace Glyphs {

extern const QColor brandBlue;

void logo(Canvas& canvas, bool gray);

// Window buttons: white line art for the blue title bars.
void minimise(Canvas& canvas);
void maximise(Canvas& canvas);
void restore(Canvas& canvas);
void close(Canvas& canvas);
void menu(Canvas& canvas);
// Backing behind a window button when hovered or pressed.
void buttonBacking(Canvas& canvas, const QColor& color);

// Small menu and tool pictures.
void about(Canvas& canvas);
void help(Canvas& canvas);
void settings(Canvas& canvas);
void home(Canvas& canvas);
void transfer(Canvas& canvas);
void quit(Canvas& canvas);
void open(Canvas& canvas);
void records(Canvas& canvas);
void face(Canvas& canvas);
void contacts(Canvas& canvas);
void history(Canvas& canvas);

// Screen-capture tool buttons.
void captureRect(Canvas& canvas);
void captureArrow(Canvas& canvas);
void captureText(Canvas& canvas);
void captureLine(Canvas& canvas);
void captureCancel(Canvas& canvas);
void captureOk(Canvas& canvas);

// Agent status marks: a coloured disc with a small white sign.
enum class StatusSign { None, Ring, Clock, Fork, Moon, Cross, Mute };
void statusMark(Canvas& canvas, const QColor& color, StatusSign sign);

// Visitor avatars of the chat lists, 48 x 48: a coloured disc with a white sign of the kind of
// client, or the same in grey for a visitor who is offline.
enum class ClientKind { Web, Android, IPhone, Weixin };
void clientAvatar(Canvas& canvas, ClientKind kind, bool gray);

// The banner under the chat lists that leads to the agents' training site (a wide picture,
// drawn in pixels across the whole canvas).
void trainingBanner(Canvas& canvas);

// Waiting animation: frame 1 to 8 of a turning arc.
void spinnerFrame(Canvas& canvas, int frame);
// The delete mark of a remembered account.
void deleteMark(Canvas& canvas);

} // namespace Glyphs
