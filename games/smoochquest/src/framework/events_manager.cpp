/*
 * Keeps a registry of listeners, filed by source and event type, and a second index that files the
 * same nodes by group name. Adding finds or creates the node for a source, type, handler and
 * capture flag; the node then registers itself with the source and enters its groups through this
 * manager. Removing one listener stops its node and takes it out of groups but leaves it filed
 * under its source, where a later add finds it again; `removeAll` empties the source lists too.
 */
#include "framework/events_manager.hpp"

#include <algorithm>

#include "pg/base/log.hpp"

namespace smoochquest {

const EventsManager::Source* EventsManager::findSource(const pg::Emitter& eventDispatcher) const {
    // An entry left by a dead object at the same address belongs to another source.
    for (const auto& s : dispatchers_)
        if (s.source == &eventDispatcher && !s.alive.expired()) return &s;
    return nullptr;
}

// Unlike `listFor` this adds nothing, so asking about an unknown source or type leaves the
// registry unchanged.
const EventsManager::NodeList* EventsManager::findList(const pg::Emitter& eventDispatcher,
                                                       std::string_view eventType) const {
    const Source* s = findSource(eventDispatcher);
    if (!s) return nullptr;
    for (const auto& [type, list] : s->types)
        if (type == eventType) return &list;
    return nullptr;
}

EventsManager::NodeList& EventsManager::listFor(pg::Emitter& eventDispatcher, std::string_view eventType) {
    // The search goes by address alone, so that an entry left by a dead object is found and
    // replaced instead of gaining a twin.
    auto it = std::find_if(dispatchers_.begin(), dispatchers_.end(),
                           [&](const Source& s) { return s.source == &eventDispatcher; });
    if (it == dispatchers_.end()) {
        it = dispatchers_.insert(dispatchers_.end(), Source{&eventDispatcher, eventDispatcher.liveness(), {}});
    } else if (it->alive.expired()) {
        // The dead object's nodes may also sit in groups they joined after creation, so every
        // group is searched before the entry is overwritten.
        for (auto& entry : it->types)
            for (auto& node : entry.second) removeNodeFromEveryGroup(node);
        *it = Source{&eventDispatcher, eventDispatcher.liveness(), {}};
    }
    for (auto& [type, list] : it->types)
        if (type == eventType) return list;
    return it->types.emplace_back(std::string(eventType), NodeList{}).second;
}

EventsManager::NodeList* EventsManager::groupList(std::string_view group) {
    auto it = groups_.find(group);
    // Looking up with `find` keeps a mere question from creating an empty group.
    return it == groups_.end() ? nullptr : &it->second;
}

// Two registrations count as the same when both handler and capture flag agree; one handler can
// therefore be held twice, once for each flag value.
EventsManager::NodePtr EventsManager::match(const NodeList& list, const pg::Handler& eventListener, bool eventUseCapture) {
    for (const auto& n : list)
        if (n->listener() == eventListener && n->useCapture() == eventUseCapture) return n;
    return nullptr;
}

void EventsManager::addListener(pg::Emitter& eventDispatcher, std::string_view eventType,
                                const pg::Handler& eventListener, const GroupList& eventGroups, bool autoAdd,
                                bool eventUseCapture) {
    // No group list means the `kNoGroup` group, whereas a list that is present but empty means no
    // group at all.
    std::vector<std::string> groups = eventGroups ? *eventGroups : std::vector<std::string>{std::string(kNoGroup)};
    NodeList& list = listFor(eventDispatcher, eventType);
    if (NodePtr existing = match(list, eventListener, eventUseCapture)) {
        // A repeated add makes no second node. It restarts the existing one, which may have been
        // stopped, and enters it into the groups named now; with `autoAdd` false it changes
        // nothing.
        if (autoAdd) {
            existing->startEvent();
            existing->addToGroups(groups);
        }
        return;
    }
    list.push_back(DispatcherNode::create(*this, eventDispatcher, std::string(eventType), eventListener,
                                          std::move(groups), autoAdd, eventUseCapture));
}

void EventsManager::removeListener(pg::Emitter& eventDispatcher, std::string_view eventType,
                                   const pg::Handler& eventListener, bool autoRemove, bool eventUseCapture,
                                   bool autoRemoveFromAllGroup, const GroupList& groupsToRemoveFrom) {
    const NodeList* list = findList(eventDispatcher, eventType);
    if (!list) return;
    // `match` gives null for an unknown handler, which `removeNode` accepts, so removing a
    // listener that was never added is harmless.
    removeNode(match(*list, eventListener, eventUseCapture), autoRemove, autoRemoveFromAllGroup, groupsToRemoveFrom);
}

void EventsManager::removeNode(const NodePtr& node, bool autoRemove, bool autoRemoveFromAllGroup,
                               const GroupList& groupsToRemoveFrom) {
    if (!node) return;
    // With `autoRemove` false the handler stays registered with its source and only the group
    // memberships go.
    if (autoRemove) node->stopEvent();
    node->removeFromGroups(autoRemoveFromAllGroup, groupsToRemoveFrom ? &*groupsToRemoveFrom : nullptr);
}

void EventsManager::removeAllFromGroup(std::string_view group, bool autoRemove) {
    if (group.empty()) return;
    NodeList* list = groupList(group);
    if (!list) return;
    while (!list->empty()) {
        NodePtr node = list->back();
        // Popping before `removeNode` guarantees that the loop ends: a node that joined this group
        // by a later re-add does not list it among its own groups and would not take itself out.
        list->pop_back();
        removeNode(node, autoRemove);
    }
}

void EventsManager::removeAll(bool autoRemove) {
    for (auto& source : dispatchers_) {
        for (auto& entry : source.types) {
            NodeList& list = entry.second;
            while (!list.empty()) {
                // The local pointer keeps the node alive after the pop, as the list may have held
                // one of its last references.
                NodePtr node = list.back();
                list.pop_back();
                if (autoRemove) node->stopEvent();
                node->removeFromGroups(true);
            }
        }
    }
    pg::log::debug("all listeners removed");
}

// Stops the handler but leaves the node filed and in its groups, so `resume` can start it again
// with the same arguments.
void EventsManager::suspend(pg::Emitter& eventDispatcher, std::string_view eventType, const pg::Handler& eventListener,
                            bool eventUseCapture) {
    if (const NodeList* list = findList(eventDispatcher, eventType))
        if (NodePtr node = match(*list, eventListener, eventUseCapture)) node->stopEvent();
}

void EventsManager::resume(pg::Emitter& eventDispatcher, std::string_view eventType, const pg::Handler& eventListener,
                           bool eventUseCapture) {
    if (const NodeList* list = findList(eventDispatcher, eventType))
        if (NodePtr node = match(*list, eventListener, eventUseCapture)) node->startEvent();
}

void EventsManager::suspendAllFromGroup(std::string_view group) {
    if (group.empty()) return;
    if (NodeList* list = groupList(group)) {
        // Working on a copy keeps the loop valid, and the nodes alive, even if the group's list
        // changes meanwhile.
        NodeList snapshot = *list;
        for (auto& node : snapshot) node->stopEvent();
    }
}

void EventsManager::resumeAllFromGroup(std::string_view group) {
    if (group.empty()) return;
    if (NodeList* list = groupList(group)) {
        NodeList snapshot = *list;
        for (auto& node : snapshot) node->startEvent();
    }
}

void EventsManager::addNodeToGroup(const NodePtr& node, std::string_view group) {
    if (!node || group.empty()) return;
    // A node is in a group at most once, which is why `removeNodeFromGroup` can stop after erasing
    // a single entry.
    if (getNodePositionInGroup(node, group) >= 0) return;
    groups_[std::string(group)].push_back(node);
}

void EventsManager::removeNodeFromGroup(const NodePtr& node, std::string_view group) {
    if (!node || group.empty()) return;
    std::int32_t at = getNodePositionInGroup(node, group);
    if (at < 0) return;
    // A position of 0 or more proves that the group exists, so the pointer is not null here.
    NodeList& list = *groupList(group);
    list.erase(list.begin() + at);
}

void EventsManager::removeNodeFromEveryGroup(const NodePtr& node) {
    if (!node) return;
    // Goes through the index itself and not the node's own list, which lacks groups joined later.
    // Emptied groups keep their entry.
    for (auto& [name, list] : groups_) std::erase(list, node);
}

// Gives the zero-based place in the group, or -1 for a null node, an empty name, an unknown group
// or a node that is not a member.
std::int32_t EventsManager::getNodePositionInGroup(const NodePtr& node, std::string_view group) const {
    if (!node || group.empty()) return -1;
    auto it = groups_.find(group);
    if (it == groups_.end()) return -1;
    auto pos = std::find(it->second.begin(), it->second.end(), node);
    return pos == it->second.end() ? -1 : std::int32_t(pos - it->second.begin());
}

// Also returns a node that is stopped, since stopping does not take it out of its source's list.
EventsManager::NodePtr EventsManager::getNode(pg::Emitter& eventDispatcher, std::string_view eventType,
                                              const pg::Handler& eventListener, bool eventUseCapture) const {
    const NodeList* list = findList(eventDispatcher, eventType);
    return list ? match(*list, eventListener, eventUseCapture) : nullptr;
}

}  // namespace smoochquest
