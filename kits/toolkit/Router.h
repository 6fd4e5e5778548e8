// Observers watch routers: every event that a router raises reaches the
// HandleEvent of each observer whose registration matches it.
#pragma once

#include "kits/toolkit/Event.h"
#include "kits/toolkit/LifeToken.h"

#include <windows.h>

#include <memory>
#include <vector>

class CVLObserver
{
public:
    CVLObserver() = default;
    CVLObserver(const CVLObserver&) = default;
    CVLObserver& operator=(const CVLObserver&) = default;
    virtual ~CVLObserver() = default;

    // True when the observer has dealt with the event, which then gets no
    // default handling.
    virtual bool HandleEvent(CVLEvent& event);

    std::weak_ptr<char> WatchObserver() const { return m_life.Watch(); }

private:
    VLLifeToken m_life;
};

class CVLRouter
{
public:
    CVLRouter() = default;
    CVLRouter(const CVLRouter&) = delete;
    CVLRouter& operator=(const CVLRouter&) = delete;
    virtual ~CVLRouter() = default;

    // kindMask: the event kinds (kEvent... bits). codeFilter: 0 passes every
    // code; for notifications it is a set of code bits (kNotify...), for the
    // other kinds the one code that passes. An observer that ends is dropped
    // by itself; it need not remove itself first.
    void AddObserver(CVLObserver* observer, DWORD kindMask, DWORD codeFilter);
    void RemoveObserver(CVLObserver* observer);
    bool HasObserver(const CVLObserver* observer) const;

    // Offers the event to every matching observer, in the order they were
    // added, each once. An observer may remove observers, delete itself or
    // delete this router meanwhile. True when any observer handled it.
    bool RouteToObservers(CVLEvent& event);

    std::weak_ptr<char> WatchRouter() const { return m_life.Watch(); }

private:
    struct Registration
    {
        CVLObserver* observer;
        std::weak_ptr<char> alive;
        DWORD kindMask;
        DWORD codeFilter;
        unsigned serial;
    };

    static bool Matches(const Registration& registration, const CVLEvent& event);
    bool IsRegistered(unsigned serial) const;
    void DropEnded();

    std::vector<Registration> m_registrations;
    unsigned m_nextSerial = 1;
    VLLifeToken m_life;
};
