/*
 * Looks up a whole set of interface wordings in one go and hands it back by value. Each tr() call
 * uses the translators installed at that moment, so they must be installed before translated()
 * runs. A later change of language leaves a struct already made as it was.
 */
#include "MainWindowTexts.h"

MainWindowTexts MainWindowTexts::translated()
{
    MainWindowTexts t;
    t.caption = tr("  Velmora");
    t.autoAnswer = tr("   auto answer:");
    t.feedback = tr("feedback");
    t.feedbackChat = tr("feedback chat");
    t.message = tr("message");
    t.menu = tr("menu");
    t.about = tr("about");
    t.help = tr("help");
    t.settings = tr("settings");
    t.min = tr("min");
    t.max = tr("max");
    t.restore = tr("restore");
    t.close = tr("close");
    t.systemSettings = tr("system settings");
    t.quickEntrance = tr("quick entrance");
    t.promotion = tr("promotion");
    t.rightClickToExit = tr("right click to exit");
    t.chatWindowReset = tr("chatwindow");
    t.newVersion = tr("检测新版本");
    t.loginTime = tr("login time:");
    t.roleType = tr("role type:");
    // Filled by position, with one text for each of the MainWindowPageCount places. Too many texts
    // would not compile, but too few would, leaving empty strings at the end.
    t.pages = {tr("chat window"), tr("inter coope"), tr("crm"),           tr("quality check"),
               tr("cooper task"), tr("stats"),       tr("knowledge base")};
    t.acceptVisitors = tr("accept visitors");
    t.rejectVisitors = tr("reject visitors");
    t.leaveSeat = tr("leave seat");
    t.noNewIncome = tr("no new income");
    t.outForEat = tr("out for eat");
    t.haveARest = tr("have a rest");
    t.autoAnswers = {tr("out for eat, please wait"), tr("far away from computer, please wait"), tr("will be back soon"),
                     tr("on the phone")};
    t.noAutoAnswer = tr("no auto answer");
    t.none = tr("none");
    t.selfDefine = tr("self define");
    t.closeChatsFirst = tr("please close or transfer current chats first");
    t.roles = {tr("tovi"),
               tr("tovi groupadmin"),
               tr("quality checker"),
               tr("quality checkeradmin"),
               tr("other cooperator"),
               tr("system admin")};
    t.chatWindowNew = tr("(new)chat window");
    // %1 is the place for a number: 3 gives "(3 new)inter coope". A translation has to keep it.
    t.internalNew = tr("(%1 new)inter coope");
    t.visitorCome = tr("system:visitor come");
    t.foundNewVersion = tr("found new version");
    t.goDownload = tr("go download");
    t.noNewVersionFound = tr("no new version found");
    // Not passed through tr(), so it reads the same in every language.
    t.errorTitle = QStringLiteral("error--------------");
    t.notAVersion = tr("the answer is not a version");
    return t;
}
