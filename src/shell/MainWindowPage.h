#pragma once

// The main window's pages, by their index in its page stack.
enum MainWindowPage {
    ChatWindowPage = 0,
    InternalCollaborationPage = 1,
    CrmPage = 2,
    QualityCheckPage = 3,
    CooperTaskPage = 4,
    StatsPage = 5,
    KnowledgeBasePage = 6,
    MainWindowPageCount = 7
};
