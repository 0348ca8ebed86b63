/*
 * Gives the application one send method and one register method for each canned-response
 * operation. The constructor ties the object to a connection; handlers are then attached one by
 * one, or together through the template. The content of a reply does not come back from the send
 * method but through a receiver owned here, which calls the handler, so attach a handler before
 * sending the request it has to answer.
 */
#pragma once
// The canned-response family of the client: the canned-response categories and their items kept on
// the server, in the namespace "http://jabber.org/protocol/cuw". The two queries carry their
// rows on an "item" child; an error answering one of the four changes reaches its error operation.

#include "workgroup/tools/CannedResponseReceivers.h"

#include <memory>
#include <string>
#include <type_traits>
#include <vector>

namespace velmora {

// A declaration is enough, because the class only takes a pointer and holds a reference; the
// source file includes the full type.
class WorkgroupConnection;

// Can be neither copied nor moved: the unique_ptr members rule out the copy, and the declared
// destructor keeps a move from being generated.
class CannedResponseFamily {
public:
    // The family's rows of the element table.
    static const std::vector<velmora::WorkgroupElement>& elements();

    explicit CannedResponseFamily(WorkgroupConnection* connection);
    ~CannedResponseFamily();

    std::string sendWorkgroupQueryCUWCategory(const std::string& to);
    std::string sendWorkgroupQueryCUWCategoryItems(const std::string& to, const std::string& categoryid);
    std::string sendWorkgroupCUWCategoryAdd(const std::string& to, const std::string& content);
    std::string sendWorkgroupCUWCategoryUpdate(const std::string& to, const std::string& id, const std::string& text);
    std::string sendWorkgroupCUWCategoryDelete(const std::string& to, const std::string& id);
    // Both values are strings, so swapping categoryid and content still compiles.
    std::string sendWorkgroupCUWCategoryItemAdd(const std::string& to, const std::string& categoryid,
                                                const std::string& content);
    std::string sendWorkgroupCUWItemUpdate(const std::string& to, const std::string& id, const std::string& text);
    std::string sendWorkgroupCUWItemDelete(const std::string& to, const std::string& id);

    void registerWorkgroupQueryCUWCategoryHandler(gloox::WorkgroupQueryCUWCategoryHandler* handler);
    void registerWorkgroupQueryCUWCategoryItemsHandler(gloox::WorkgroupQueryCUWCategoryItemsHandler* handler);
    void registerWorkgroupCUWCategoryAddHandler(gloox::WorkgroupCUWCategoryAddHandler* handler);
    void registerWorkgroupCUWCategoryItemAddHandler(gloox::WorkgroupCUWCategoryItemAddHandler* handler);
    void registerWorkgroupCUWCategoryUpdateHandler(gloox::WorkgroupCUWCategoryUpdateHandler* handler);
    void registerWorkgroupCUWCategoryDeleteHandler(gloox::WorkgroupCUWCategoryDeleteHandler* handler);
    void registerWorkgroupCUWItemUpdateHandler(gloox::WorkgroupCUWItemUpdateHandler* handler);
    void registerWorkgroupCUWItemDeleteHandler(gloox::WorkgroupCUWItemDeleteHandler* handler);

    // Attaches the application to every interface of the family that it implements.
    template <class Application>
    void registerCannedResponseHandlers(Application* app)
    {
        // A branch whose interface the application lacks is dropped at compile time; as an
        // ordinary if it would not compile, because the pointer does not convert. The static type
        // of app decides: a class with just the two query interfaces gets two calls, while a
        // pointer to its base finds only what that base implements. Application must be a complete
        // type here.
        if constexpr (std::is_base_of_v<gloox::WorkgroupQueryCUWCategoryHandler, Application>)
            registerWorkgroupQueryCUWCategoryHandler(app);
        if constexpr (std::is_base_of_v<gloox::WorkgroupQueryCUWCategoryItemsHandler, Application>)
            registerWorkgroupQueryCUWCategoryItemsHandler(app);
        if constexpr (std::is_base_of_v<gloox::WorkgroupCUWCategoryAddHandler, Application>)
            registerWorkgroupCUWCategoryAddHandler(app);
        if constexpr (std::is_base_of_v<gloox::WorkgroupCUWCategoryItemAddHandler, Application>)
            registerWorkgroupCUWCategoryItemAddHandler(app);
        if constexpr (std::is_base_of_v<gloox::WorkgroupCUWCategoryUpdateHandler, Application>)
            registerWorkgroupCUWCategoryUpdateHandler(app);
        if constexpr (std::is_base_of_v<gloox::WorkgroupCUWCategoryDeleteHandler, Application>)
            registerWorkgroupCUWCategoryDeleteHandler(app);
        if constexpr (std::is_base_of_v<gloox::WorkgroupCUWItemUpdateHandler, Application>)
            registerWorkgroupCUWItemUpdateHandler(app);
        // An operation added to the family needs a test of its own in this list, otherwise its
        // handler stays unattached without any error.
        if constexpr (std::is_base_of_v<gloox::WorkgroupCUWItemDeleteHandler, Application>)
            registerWorkgroupCUWItemDeleteHandler(app);
    }

private:
    // Borrowed, not owned; used by every send method.
    WorkgroupConnection& m_wg;
    // The receivers are filled in by the constructor body and not replaced later, which is why the
    // register methods use them without a null test.
    std::unique_ptr<gloox::WorkgroupQueryCUWCategory> m_workgroupQueryCUWCategory;
    std::unique_ptr<gloox::WorkgroupQueryCUWCategoryItems> m_workgroupQueryCUWCategoryItems;
    std::unique_ptr<gloox::WorkgroupCUWCategoryAdd> m_workgroupCUWCategoryAdd;
    std::unique_ptr<gloox::WorkgroupCUWCategoryItemAdd> m_workgroupCUWCategoryItemAdd;
    std::unique_ptr<gloox::WorkgroupCUWCategoryUpdate> m_workgroupCUWCategoryUpdate;
    std::unique_ptr<gloox::WorkgroupCUWCategoryDelete> m_workgroupCUWCategoryDelete;
    std::unique_ptr<gloox::WorkgroupCUWItemUpdate> m_workgroupCUWItemUpdate;
    std::unique_ptr<gloox::WorkgroupCUWItemDelete> m_workgroupCUWItemDelete;
};

} // namespace velmora
