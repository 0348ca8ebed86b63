#pragma once
// Receivers of the canned-response family. Every payload of the family is a WorkgroupPayload shaped by
// the family's rows; the receivers hold only the call of their handler operation.

#include "workgroup/core/WorkgroupPayload.h"
#include "workgroup/core/WorkgroupReceiver.h"
#include "workgroup/tools/CannedResponseHandlers.h"

namespace gloox {

class WorkgroupQueryCUWCategory : public velmora::WorkgroupReceiver<WorkgroupQueryCUWCategoryHandler> {
public:
    using WorkgroupIqQueryCUWCategory = velmora::WorkgroupPayload;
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

using WorkgroupIqCUWCategoryUpdate = velmora::WorkgroupPayload;

using WorkgroupIqCUWCategoryDelete = velmora::WorkgroupPayload;

class WorkgroupCUWCategoryItemAdd : public velmora::WorkgroupReceiver<WorkgroupCUWCategoryItemAddHandler> {
public:
    using WorkgroupIqCUWCategoryItemAdd = velmora::WorkgroupPayload;
    explicit WorkgroupCUWCategoryItemAdd(velmora::WorkgroupConnection* parent);
};

using WorkgroupIqCUWItemUpdate = velmora::WorkgroupPayload;

using WorkgroupIqCUWItemDelete = velmora::WorkgroupPayload;

} // namespace gloox
