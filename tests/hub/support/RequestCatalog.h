#pragma once
// Every request method of the connection thread and every standard forwarder of the
// application object, by name, callable with a list of argument values (the destination
// first): the tests go over all of them in one table.

#include "hub/GlooxClient.h"
#include "hub/SingleApplication.h"

#include <QStringList>

#include <functional>
#include <map>
#include <utility>

namespace hubtest {

struct RequestEntry {
    QString forwarder; // "Standard", "Own", "Special"
    QStringList arguments; // the argument names, the destination ("to") first
    std::function<void(WorkgroupRequests&, const QStringList&)> request;
    std::function<void(SingleApplication&, const QStringList&)> forward; // Standard only: values after "to"
};

template <class Object, class Base, class... P, std::size_t... I>
void callWithValues(Object& object, void (Base::*method)(P...), const QStringList& values, std::index_sequence<I...>)
{
    (object.*method)(values.value(int(I))...);
}

template <class Object, class Base, class... P>
void callWithValues(Object& object, void (Base::*method)(P...), const QStringList& values)
{
    callWithValues(object, method, values, std::index_sequence_for<P...>{});
}

inline const std::map<QString, RequestEntry>& requestCatalog()
{
#define VELMORA_CATALOG_FORWARD_Standard(Name)                                                                         \
    [](SingleApplication& app, const QStringList& values) {                                                            \
        callWithValues(app, &WorkgroupForwarders::sendWorkgroup##Name, values);                                        \
    }
#define VELMORA_CATALOG_FORWARD_Own(Name) nullptr
#define VELMORA_CATALOG_FORWARD_Special(Name) nullptr
#define VELMORA_CATALOG_ENTRY(Name, Forwarder, Method, ...)                                                            \
    {QStringLiteral(#Name),                                                                                            \
     {QStringLiteral(#Forwarder), QStringList{VELMORA_PP_MAP(VELMORA_NAME_TEXT, __VA_ARGS__)},                         \
      [](WorkgroupRequests& client, const QStringList& values) {                                                       \
          callWithValues(client, &WorkgroupRequests::sendWorkgroup##Name, values);                                     \
      },                                                                                                               \
      VELMORA_CATALOG_FORWARD_##Forwarder(Name)}},
    static const std::map<QString, RequestEntry> catalog{VELMORA_WORKGROUP_REQUESTS(VELMORA_CATALOG_ENTRY)};
#undef VELMORA_CATALOG_ENTRY
    return catalog;
}

} // namespace hubtest
