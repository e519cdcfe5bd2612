/*
 * Ties one handler to one event source and keeps the manager's groups in step. The node holds the
 * source by plain pointer, so starting and stopping first ask its liveness token whether the
 * object still exists. Group membership itself is stored in the manager; the node only passes
 * itself on.
 */
#include "framework/dispatcher_node.hpp"

#include "framework/events_manager.hpp"

namespace smoochquest {

DispatcherNode::DispatcherNode(EventsManager& manage, pg::Emitter& eventDispatcher, std::string eventType,
                               pg::Handler eventListener, std::vector<std::string> eventGroups, bool eventUseCapture)
    : eManager_(&manage),
      listener_(std::move(eventListener)),
      useCapture_(eventUseCapture),
      dispatcher_(&eventDispatcher),
      dispatcherAlive_(eventDispatcher.liveness()),
      type_(std::move(eventType)),
      groups_(std::move(eventGroups)) {}

std::shared_ptr<DispatcherNode> DispatcherNode::create(EventsManager& manage, pg::Emitter& eventDispatcher,
                                                       std::string eventType, pg::Handler eventListener,
                                                       std::vector<std::string> eventGroups, bool autoAdd,
                                                       bool eventUseCapture) {
    // The constructor is private, so `make_shared` could not reach it.
    std::shared_ptr<DispatcherNode> node(new DispatcherNode(manage, eventDispatcher, std::move(eventType),
                                                            std::move(eventListener), std::move(eventGroups),
                                                            eventUseCapture));
    // Joining groups has to wait until a `shared_ptr` owns the node: `shared_from_this` throws
    // inside the constructor.
    node->addToGroups(node->groups_);
    if (autoAdd) node->startEvent();
    return node;
}

void DispatcherNode::startEvent() {
    if (!dispatcherAlive_.expired()) dispatcher_->listen(type_, listener_, useCapture_);
}

void DispatcherNode::stopEvent() {
    // The same type, handler and capture flag as in `startEvent` name the registration to take
    // back.
    if (!dispatcherAlive_.expired()) dispatcher_->unlisten(type_, listener_, useCapture_);
}

void DispatcherNode::addToGroups(const std::vector<std::string>& eventGroups) {
    auto self = shared_from_this();
    // `groups_` is not extended here, so it goes on listing just the groups given at creation.
    for (const auto& g : eventGroups) eManager_->addNodeToGroup(self, g);
}

void DispatcherNode::removeFromGroups(bool removeFromAllGroups, const std::vector<std::string>* groupsToRemoveFrom) {
    auto self = shared_from_this();
    if (removeFromAllGroups) {
        for (const auto& g : groups_) eManager_->removeNodeFromGroup(self, g);
    } else if (groupsToRemoveFrom) {
        // A null list with `removeFromAllGroups` false leaves the memberships as they are.
        for (const auto& g : *groupsToRemoveFrom) eManager_->removeNodeFromGroup(self, g);
    }
}

}  // namespace smoochquest
