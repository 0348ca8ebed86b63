/*
 * Gives the application one object for the quality-check operations: it sends the requests and
 * owns the receivers that deliver the replies. An application registers its handlers first, singly
 * or all together through the template, and then calls a send method; the answer arrives later at
 * the handler of the matching operation. The re-check submit has a handler registration but no
 * send method.
 */
#pragma once
// The quality-check family of the client: a checker's scores of a chat session or leave-message, the
// agent's queries of the check and re-check records, and complaints.

#include "workgroup/tools/QualityCheckReceivers.h"

#include <memory>
#include <string>
#include <type_traits>
#include <vector>

namespace velmora {

// A declaration is enough here, since the class holds and takes the connection only by reference
// and pointer.
class WorkgroupConnection;

// Neither copyable nor movable: the unique_ptr members rule out copying, and the declared
// destructor keeps the compiler from adding a move. Hold it in place or through a pointer.
class QualityCheckFamily {
public:
    // The family's rows of the element table.
    static const std::vector<velmora::WorkgroupElement>& elements();

    explicit QualityCheckFamily(WorkgroupConnection* connection);
    ~QualityCheckFamily();

    std::string sendWorkgroupQualityCheckSubmit(
        const std::string& to, const std::string& sessionid, const std::string& fulljid, const std::string& checktype,
        const std::string& agentname, const std::string& checkscoretype, const std::string& subject,
        const std::string& totalscore, const std::string& servicespacscore, const std::string& explaintechscore,
        const std::string& busisolutionscore, const std::string& wordcorrectscore, const std::string& serviceefficiency,
        const std::string& comment);
    // Both queries return a string at once and deliver the record through a handler, so register
    // the handler before sending.
    std::string sendWorkgroupQualityCheckQuery(const std::string& to, const std::string& sessionid);
    std::string sendWorkgroupQualityReCheckQuery(const std::string& to, const std::string& sessionid);
    std::string sendWorkgroupQualityCheckComplain(const std::string& to, const std::string& sessionid,
                                                  const std::string& complain);

    void registerWorkgroupQualityCheckSubmitHandler(gloox::WorkgroupQualityCheckSubmitHandler* handler);
    void registerWorkgroupQualityReCheckSubmitHandler(gloox::WorkgroupQualityReCheckSubmitHandler* handler);
    void registerWorkgroupQualityCheckQueryHandler(gloox::WorkgroupQualityCheckQueryHandler* handler);
    void registerWorkgroupQualityReCheckQueryHandler(gloox::WorkgroupQualityReCheckQueryHandler* handler);
    void registerWorkgroupQualityCheckComplainHandler(gloox::WorkgroupQualityCheckComplainHandler* handler);

    // Attaches the application to every interface of the family that it implements.
    template <class Application>
    void registerQualityCheckHandlers(Application* app)
    {
        // The test runs at compile time on the static type of the pointer. An object passed as a
        // pointer to its base is attached only to the interfaces which that base has. With a plain
        // if, the call would have to compile for every application, including those without the
        // interface. Application must be a complete type here, so call this where the class is
        // fully defined.
        if constexpr (std::is_base_of_v<gloox::WorkgroupQualityCheckSubmitHandler, Application>)
            registerWorkgroupQualityCheckSubmitHandler(app);
        if constexpr (std::is_base_of_v<gloox::WorkgroupQualityReCheckSubmitHandler, Application>)
            registerWorkgroupQualityReCheckSubmitHandler(app);
        if constexpr (std::is_base_of_v<gloox::WorkgroupQualityCheckQueryHandler, Application>)
            registerWorkgroupQualityCheckQueryHandler(app);
        if constexpr (std::is_base_of_v<gloox::WorkgroupQualityReCheckQueryHandler, Application>)
            registerWorkgroupQualityReCheckQueryHandler(app);
        if constexpr (std::is_base_of_v<gloox::WorkgroupQualityCheckComplainHandler, Application>)
            registerWorkgroupQualityCheckComplainHandler(app);
    }

private:
    // Not owned; the connection has to live longer than this object.
    WorkgroupConnection& m_wg;
    // The constructor fills these five pointers and nothing resets them afterwards, so the
    // register methods use them without a null check.
    std::unique_ptr<gloox::WorkgroupQualityCheckSubmit> m_workgroupQualityCheckSubmit;
    std::unique_ptr<gloox::WorkgroupQualityReCheckSubmit> m_workgroupQualityReCheckSubmit;
    std::unique_ptr<gloox::WorkgroupQualityCheckQuery> m_workgroupQualityCheckQuery;
    std::unique_ptr<gloox::WorkgroupQualityReCheckQuery> m_workgroupQualityReCheckQuery;
    std::unique_ptr<gloox::WorkgroupQualityCheckComplain> m_workgroupQualityCheckComplain;
};

} // namespace velmora
