#include "kits/toolkit/Router.h"

#include <algorithm>

bool CVLObserver::HandleEvent(CVLEvent&)
{
    return false;
}

void CVLRouter::AddObserver(CVLObserver* observer, DWORD kindMask, DWORD codeFilter)
{
    if (!observer)
        return;
    DropEnded();
    m_registrations.push_back(
        {observer, observer->WatchObserver(), kindMask, codeFilter, m_nextSerial++});
}

void CVLRouter::RemoveObserver(CVLObserver* observer)
{
    std::erase_if(m_registrations,
                  [observer](const Registration& item) { return item.observer == observer; });
}

bool CVLRouter::HasObserver(const CVLObserver* observer) const
{
    return std::any_of(m_registrations.begin(), m_registrations.end(),
                       [observer](const Registration& item) {
                           return item.observer == observer && IsAlive(item.alive);
                       });
}

bool CVLRouter::Matches(const Registration& registration, const CVLEvent& event)
{
    if ((registration.kindMask & event.GetKind()) == 0)
        return false;
    if (registration.codeFilter == 0)
        return true;
    if (event.GetKind() == kEventNotify)
        return (registration.codeFilter & event.GetCode()) != 0;
    return registration.codeFilter == event.GetCode();
}

bool CVLRouter::IsRegistered(unsigned serial) const
{
    return std::any_of(m_registrations.begin(), m_registrations.end(),
                       [serial](const Registration& item) { return item.serial == serial; });
}

void CVLRouter::DropEnded()
{
    std::erase_if(m_registrations, [](const Registration& item) { return !IsAlive(item.alive); });
}

bool CVLRouter::RouteToObservers(CVLEvent& event)
{
    if (m_registrations.empty())
        return false;
    // A snapshot, since handlers may change the registrations or end the router.
    const std::vector<Registration> snapshot = m_registrations;
    const auto self = WatchRouter();
    std::vector<const CVLObserver*> called;
    bool handled = false;
    for (const Registration& item : snapshot) {
        if (!Matches(item, event) || !IsAlive(item.alive) || !IsRegistered(item.serial))
            continue;
        if (std::find(called.begin(), called.end(), item.observer) != called.end())
            continue;
        called.push_back(item.observer);
        if (item.observer->HandleEvent(event))
            handled = true;
        if (!IsAlive(self))
            return handled;
    }
    return handled;
}
