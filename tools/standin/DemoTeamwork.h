#pragma once

#include "DemoColleague.h"

#include <chrono>
#include <memory>
#include <string>
#include <vector>

namespace standin {

// The colleagues' part of the demo shift, played by colleagues logged in as ordinary clients.
// The first colleague opens a chat group as the workstation does (joins the group's room, then
// asks the workgroup service to invite the agent and the other colleagues, who join when their
// invitation arrives); once the agent is in the room the colleagues write a few lines there,
// and again each cycle. Once the agent is in the room the first colleague also raises a
// cooperation task with the workgroup service ("cooptask-add") and, when the service has
// given it an id, tells the agent so in a one-to-one message; again each cycle.
class DemoTeamwork {
public:
    struct Options {
        std::string agentJid; // full JID of the demo agent
        std::string workgroupJid; // bare JID of the workgroup
        std::string conferenceDomain; // the chat-room service
        std::vector<DemoColleague::Login> colleagues; // the first opens the group and raises the tasks
        std::chrono::milliseconds firstGroup{25000};
        std::chrono::milliseconds firstTask{55000};
        std::chrono::milliseconds cycle{240000};
        std::chrono::milliseconds lineInterval{6000};
    };

    explicit DemoTeamwork(Options options);
    ~DemoTeamwork();

    // Logs the colleagues in; the group and the task follow from the given time on.
    void start(std::chrono::steady_clock::time_point now);
    void stop();
    void tick(std::chrono::steady_clock::time_point now);

private:
    DemoColleague& opener() { return *m_colleagues.front(); }
    void openGroup();
    void joinWhenInvited();
    void talk(std::chrono::steady_clock::time_point now);
    bool inRoom(DemoColleague& listener, const std::string& nick) const;
    void raiseTask();
    void tellAboutTask();

    Options m_options;
    std::string m_agentUser;
    std::vector<std::unique_ptr<DemoColleague>> m_colleagues;
    std::vector<bool> m_joined; // per colleague: has asked to join the room
    std::string m_groupName, m_room; // empty until the group is opened
    std::chrono::steady_clock::time_point m_nextGroup, m_nextRound, m_nextLine, m_nextTask;
    int m_rounds = 0; // rounds of lines begun
    int m_linesSaid = 0; // of the current round
    int m_tasks = 0; // tasks raised
    std::string m_taskRequest; // the id of the "cooptask-add" awaiting its result
};

} // namespace standin
