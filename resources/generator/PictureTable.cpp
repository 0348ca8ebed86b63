/*
 * Builds the list of pictures to be generated, each entry with a group, a name, a width, a height
 * and the function that draws it. Nothing is drawn here: the functions are stored and run later
 * with a Canvas, after pictureTable() has returned, so the lambdas hold copies of what they need.
 * Drawings without extra arguments go in directly, and those that take a state, level, frame or
 * number are wrapped in a lambda that fixes it. Group and name together identify a picture, and no
 * pair occurs twice.
 */
#include "PictureTable.h"

#include "Canvas.h"
#include "EditGlyphs.h"
#include "ComposerGlyphs.h"
#include "CollabGlyphs.h"
#include "Glyphs.h"
#include "MediaGlyphs.h"
#include "VisitorGlyphs.h"

namespace {

using Draw = std::function<void(Canvas&)>;

// A window button in its three states: plain, "_hover" and "_pressed".
void addWindowButton(std::vector<PictureSpec>& table, const QString& name, const Draw& glyph, bool danger)
{
    // The danger colours are solid reds. The others are partly transparent, a light one for
    // hovering and a dark one for pressing, so the title bar's own colour shows through.
    const QColor hover = danger ? QColor(232, 72, 72) : QColor(255, 255, 255, 70);
    const QColor pressed = danger ? QColor(180, 40, 40) : QColor(0, 40, 80, 90);
    table.push_back({"toolbar", name, 25, 20, glyph});
    // Glyph and colour are captured by value because the lambda outlives this call and its
    // parameters. The backing has to be drawn first, as it fills the whole button and would
    // otherwise cover the sign.
    table.push_back({"toolbar", name + "_hover", 25, 20, [glyph, hover](Canvas& c) {
                         Glyphs::buttonBacking(c, hover);
                         glyph(c);
                     }});
    table.push_back({"toolbar", name + "_pressed", 25, 20, [glyph, pressed](Canvas& c) {
                         Glyphs::buttonBacking(c, pressed);
                         glyph(c);
                     }});
}

} // namespace

std::vector<PictureSpec> pictureTable()
{
    using namespace Glyphs;
    std::vector<PictureSpec> table;

    // Gives "logo16" to "logo128" from one drawing; the grey form exists at 128 only.
    for (int size : {16, 32, 48, 106, 128})
        table.push_back({"logo", QString("logo%1").arg(size), size, size, [](Canvas& c) { logo(c, false); }});
    table.push_back({"logo", "logo128gray", 128, 128, [](Canvas& c) { logo(c, true); }});

    // Each call adds three entries: "min", "min_hover" and "min_pressed" here.
    addWindowButton(table, "min", minimise, false);
    addWindowButton(table, "max", maximise, false);
    addWindowButton(table, "restore", restore, false);
    // The one button with the red backings.
    addWindowButton(table, "close", close, true);
    addWindowButton(table, "menu", menu, false);

    const std::vector<std::pair<QString, Draw>> tools = {
        {"about", about},       {"help", help}, {"settings", settings}, {"home", home},
        {"transfer", transfer}, {"quit", quit}, {"open", open},
    };
    for (const auto& [name, draw] : tools)
        table.push_back({"tools", name, 16, 16, draw});

    // The short names come from Glyphs, so "face" is the toolbar's single smiling face and not the
    // numbered one of MediaGlyphs.
    const std::vector<std::pair<QString, Draw>> chat = {
        {"records", records},
        {"face", face},
        {"contacts", contacts},
        {"history", history},
    };
    for (const auto& [name, draw] : chat)
        table.push_back({"chat", name, 16, 16, draw});
    // The capture tool strip's buttons take these pictures at their own sizes (style sheet).
    table.push_back({"chat", "cap_rect", 15, 15, captureRect});
    table.push_back({"chat", "cap_arrow", 12, 15, captureArrow});
    table.push_back({"chat", "cap_text", 15, 15, captureText});
    table.push_back({"chat", "cap_line", 15, 15, captureLine});
    table.push_back({"chat", "cap_cancel", 15, 15, captureCancel});
    table.push_back({"chat", "cap_ok", 15, 15, captureOk});

    // The input toolbar's buttons and the voice recording dialog's pictures.
    const std::vector<std::pair<QString, Draw>> composer = {
        {"pick_pic", ComposerGlyphs::pickPicture}, {"sendfile", ComposerGlyphs::sendFile},
        {"voice", ComposerGlyphs::voiceFile},      {"record", ComposerGlyphs::recordVoice},
        {"take_pic", ComposerGlyphs::takePicture}, {"calc", ComposerGlyphs::calculator},
    };
    for (const auto& [name, draw] : composer)
        table.push_back({"chat", name, 16, 16, draw});
    table.push_back({"chat", "mic", 40, 40, ComposerGlyphs::microphone});
    // Names "amp1" to "amp7", one for each number of lit bars that the meter takes. The level is
    // copied into each lambda, since the loop variable is gone by the time it runs.
    for (int level = 1; level <= 7; ++level)
        table.push_back({"chat", QString("amp%1").arg(level), 40, 40,
                         [level](Canvas& c) { ComposerGlyphs::levelMeter(c, level); }});

    // Ties a status name to its colour and sign, so that a new status needs one more row in the
    // list below.
    struct Status {
        const char* name;
        QColor color;
        StatusSign sign;
    };
    const std::vector<Status> statuses = {
        {"online", QColor(60, 180, 70), StatusSign::None},  {"invisible", QColor(140, 140, 140), StatusSign::Ring},
        {"away", QColor(240, 160, 30), StatusSign::Clock},  {"eat", QColor(230, 110, 40), StatusSign::Fork},
        {"sleep", QColor(120, 100, 200), StatusSign::Moon}, {"offline", QColor(150, 150, 150), StatusSign::Cross},
        {"mute", QColor(200, 70, 70), StatusSign::Mute},
    };
    // Although the loop variable is a reference, the capture copies the whole row. A captured
    // reference would point into the list, which is destroyed when this function returns.
    for (const Status& status : statuses)
        table.push_back(
            {"status", status.name, 16, 16, [status](Canvas& c) { statusMark(c, status.color, status.sign); }});
    const std::vector<std::pair<QString, ClientKind>> clients = {
        {"ie", ClientKind::Web},
        {"android", ClientKind::Android},
        {"ios", ClientKind::IPhone},
        {"weixin", ClientKind::Weixin},
    };
    for (const auto& [name, kind] : clients) {
        // Written "kind = kind" because a name from a structured binding cannot be captured
        // directly in C++17; this makes a copy of its own. Each client gets two entries, such as
        // "ie_avatar" and "ie_avatar_gray".
        table.push_back(
            {"status", name + "_avatar", 48, 48, [kind = kind](Canvas& c) { clientAvatar(c, kind, false); }});
        table.push_back(
            {"status", name + "_avatar_gray", 48, 48, [kind = kind](Canvas& c) { clientAvatar(c, kind, true); }});
    }

    // The internal lists: a chat group. (A colleague without an avatar of their own shows
    // ":/status/avatar", drawn for the visitor pane.)
    table.push_back({"chat", "group", 20, 20, CollabGlyphs::chatGroup});

    // The names are the bare frame numbers "1" to "8", the range for which spinnerFrame() works
    // out its dots.
    for (int frame = 1; frame <= 8; ++frame)
        table.push_back({"login", QString::number(frame), 32, 32, [frame](Canvas& c) { spinnerFrame(c, frame); }});
    table.push_back({"login", "delete", 18, 18, deleteMark});
    // The drawing needs a width of at least 4.5 times the height for its three text lines: 216 at
    // this height, so 220 just suffices.
    table.push_back({"bg", "quorvane", 220, 48, trainingBanner});

    // The picture viewer's tool bar and the face picker's faces.
    table.push_back({"toolbar", "rotate_left", 24, 24, MediaGlyphs::rotateLeft});
    table.push_back({"toolbar", "rotate_right", 24, 24, MediaGlyphs::rotateRight});
    table.push_back({"toolbar", "download", 24, 24, MediaGlyphs::download});
    // The names are plain numbers, "7" for the seventh face, whereas the keys of the face picker's
    // texts are padded to "007". Both count from 1, so a change to the number of faces concerns
    // both.
    for (int face = 1; face <= 105; ++face)
        table.push_back({"emotion", QString::number(face), 48, 48, [face](Canvas& c) { MediaGlyphs::face(c, face); }});

    // The visitor card: a person not known yet, the follow-up mark, the rating medal.
    table.push_back({"status", "avatar", 48, 48, VisitorGlyphs::avatar});
    table.push_back({"chat", "mark", 16, 16, VisitorGlyphs::mark});
    table.push_back({"toolbar", "medal", 16, 16, VisitorGlyphs::medal});

    // The rich text editor's tool bar.
    const std::vector<std::pair<QString, Draw>> edit = {
        {"undo", EditGlyphs::undo},          {"redo", EditGlyphs::redo},        {"cut", EditGlyphs::cut},
        {"copy", EditGlyphs::copy},          {"paste", EditGlyphs::paste},      {"bold", EditGlyphs::bold},
        {"italic", EditGlyphs::italic},      {"under", EditGlyphs::underline},  {"left", EditGlyphs::alignLeft},
        {"center", EditGlyphs::alignCenter}, {"right", EditGlyphs::alignRight}, {"justify", EditGlyphs::alignJustify},
    };
    // The names on the left are the pictures' own and differ in part from the functions:
    // underline() is stored as "under" and alignLeft() as "left".
    for (const auto& [name, draw] : edit)
        table.push_back({"edit", name, 16, 16, draw});

    return table;
}
