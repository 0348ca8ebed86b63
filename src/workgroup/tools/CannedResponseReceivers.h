/*
 * Declares one receiver type per canned-response operation, each binding the shared receiver
 * template to a single handler interface. The derived classes add no state; their constructors
 * supply the ext type and the calls to make, and registering a handler is inherited from the
 * template.
 */
#pragma once
// Receivers of the canned-response family. Every payload of the family is a WorkgroupPayload shaped by
// the family's rows; the receivers hold only the call of their handler operation.

#include "workgroup/core/WorkgroupPayload.h"
#include "workgroup/core/WorkgroupReceiver.h"
#include "workgroup/tools/CannedResponseHandlers.h"

namespace gloox {

// The payload alias, like those in the classes below, is another name for one common type, so
// overloads cannot be told apart by it.
class WorkgroupQueryCUWCategory : public velmora::WorkgroupReceiver<WorkgroupQueryCUWCategoryHandler> {
public:
    using WorkgroupIqQueryCUWCategory = velmora::WorkgroupPayload;
    // The parent is passed straight to the base; the family that creates the receiver passes its
    // own connection.
    explicit WorkgroupQueryCUWCategory(velmora::WorkgroupConnection* parent);
};

class WorkgroupQueryCUWCategoryItems : public velmora::WorkgroupReceiver<WorkgroupQueryCUWCategoryItemsHandler> {
public:
    using WorkgroupIqQueryCUWCategoryItems = velmora::WorkgroupPayload;
    explicit WorkgroupQueryCUWCategoryItems(velmora::WorkgroupConnection* parent);
};

class WorkgroupCUWCategoryAdd : public velmora::WorkgroupReceiver<WorkgroupCUWCategoryAddHandler> {
public:
    using WorkgroupIqCUWCategoryAdd = velmora::WorkgroupPayload;
    explicit WorkgroupCUWCategoryAdd(velmora::WorkgroupConnection* parent);
};

// Its handler type differs from that of the item update, so the compiler rejects a handler
// registered with the wrong one of the two, even though both carry id and text.
class WorkgroupCUWCategoryUpdate : public velmora::WorkgroupReceiver<WorkgroupCUWCategoryUpdateHandler> {
public:
    using WorkgroupIqCUWCategoryUpdate = velmora::WorkgroupPayload;
    explicit WorkgroupCUWCategoryUpdate(velmora::WorkgroupConnection* parent);
};

class WorkgroupCUWCategoryDelete : public velmora::WorkgroupReceiver<WorkgroupCUWCategoryDeleteHandler> {
public:
    using WorkgroupIqCUWCategoryDelete = velmora::WorkgroupPayload;
    explicit WorkgroupCUWCategoryDelete(velmora::WorkgroupConnection* parent);
};

// The only receiver of the family that reads two different ids, the category's and the new item's.
class WorkgroupCUWCategoryItemAdd : public velmora::WorkgroupReceiver<WorkgroupCUWCategoryItemAddHandler> {
public:
    using WorkgroupIqCUWCategoryItemAdd = velmora::WorkgroupPayload;
    explicit WorkgroupCUWCategoryItemAdd(velmora::WorkgroupConnection* parent);
};

class WorkgroupCUWItemUpdate : public velmora::WorkgroupReceiver<WorkgroupCUWItemUpdateHandler> {
public:
    using WorkgroupIqCUWItemUpdate = velmora::WorkgroupPayload;
    explicit WorkgroupCUWItemUpdate(velmora::WorkgroupConnection* parent);
};

class WorkgroupCUWItemDelete : public velmora::WorkgroupReceiver<WorkgroupCUWItemDeleteHandler> {
public:
    using WorkgroupIqCUWItemDelete = velmora::WorkgroupPayload;
    explicit WorkgroupCUWItemDelete(velmora::WorkgroupConnection* parent);
};

} // namespace gloox
