#pragma once
// Receivers of the canned-response family. Every payload of the family is a WorkgroupPayload shaped by
// the family's rows; the receivers hold only the call of their handler operation.

#include "workgroup/core/WorkgroupPayload.h"
#include "workgroup/core/WorkgroupReceiver.h"
#include "workgroup/tools/CannedResponseHandlers.h"

namespace gloox {

class WorkgroupQueryCUWCategory : public WorkgroupReceiver<WorkgroupQueryCUWCategoryHandler> {
public:
    using WorkgroupIqQueryCUWCategory = WorkgroupPayload;
    explicit WorkgroupQueryCUWCategory(velmora::WorkgroupConnection* parent);
};

class WorkgroupQueryCUWCategoryItems : public WorkgroupReceiver<WorkgroupQueryCUWCategoryItemsHandler> {
public:
    using WorkgroupIqQueryCUWCategoryItems = WorkgroupPayload;
    explicit WorkgroupQueryCUWCategoryItems(velmora::WorkgroupConnection* parent);
};

class WorkgroupCUWCategoryAdd : public WorkgroupReceiver<WorkgroupCUWCategoryAddHandler> {
public:
    using WorkgroupIqCUWCategoryAdd = WorkgroupPayload;
    explicit WorkgroupCUWCategoryAdd(velmora::WorkgroupConnection* parent);
};

using WorkgroupIqCUWCategoryUpdate = WorkgroupPayload;

using WorkgroupIqCUWCategoryDelete = WorkgroupPayload;

class WorkgroupCUWCategoryItemAdd : public WorkgroupReceiver<WorkgroupCUWCategoryItemAddHandler> {
public:
    using WorkgroupIqCUWCategoryItemAdd = WorkgroupPayload;
    explicit WorkgroupCUWCategoryItemAdd(velmora::WorkgroupConnection* parent);
};

using WorkgroupIqCUWItemUpdate = WorkgroupPayload;

using WorkgroupIqCUWItemDelete = WorkgroupPayload;

} // namespace gloox
