// Lets code that calls out (to observers, to a window's handlers) find out
// afterwards whether the object it came from still exists.
#pragma once

#include <memory>

class VLLifeToken
{
public:
    VLLifeToken() : m_alive(std::make_shared<char>(0)) {}
    // A copied or moved-to object is a new life; its source keeps its own.
    VLLifeToken(const VLLifeToken&) : VLLifeToken() {}
    // Assigning keeps this object's own life, so there is nothing to copy.
    // NOLINTNEXTLINE(bugprone-unhandled-self-assignment)
    VLLifeToken& operator=(const VLLifeToken&) { return *this; }

    std::weak_ptr<char> Watch() const { return m_alive; }

private:
    std::shared_ptr<char> m_alive;
};

// True while the watched object lives.
inline bool IsAlive(const std::weak_ptr<char>& watch)
{
    return !watch.expired();
}
