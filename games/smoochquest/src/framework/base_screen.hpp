#pragma once
// The base of every screen: it starts itself when it joins the stage and, when it leaves,
// stops every sound of the game and drops every listener it registered through itself.
// A screen is shown once; the game makes a new screen object for every visit.
#include <memory>

#include "framework/events_manager.hpp"

namespace smoochquest {

class Main;

class BaseScreen : public EventsManager {
public:
    BaseScreen();

protected:
    virtual void terminate(pg::Event& e);
    virtual void initialize() {}

    const std::shared_ptr<pg::Node>& UI() const { return _UI; }
    // Stores the art and adds it as the screen's topmost child.
    void setUI(std::shared_ptr<pg::Node> ui);
    Main* container() const { return _container; }

private:
    void init(pg::Event& e);

    std::shared_ptr<pg::Node> _UI;
    Main* _container = nullptr;
};

}  // namespace smoochquest
