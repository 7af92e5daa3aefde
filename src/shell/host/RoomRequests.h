#pragma once

#include <QObject>
#include <QPointer>
#include <functional>
#include <typeindex>
#include <unordered_map>

namespace zr {

/// Requests one room makes and another answers, told apart by the type they carry: the room
/// that owns a window answers a type (`answer<PracticeOpening>` in the practice room), any
/// other room sends one (`send(opening)`). Neither sees the other, and a new request is a new
/// type beside the room that answers it, never a new function of the host.
class RoomRequests {
public:
    /// Makes `handler` the answer to requests of type `Request` for as long as `context`
    /// lives; a later answer replaces it.
    template <class Request>
    void answer(QObject* context, std::function<void(const Request&)> handler) {
        m_answers[std::type_index(typeid(Request))] = {
            context, [handler = std::move(handler)](const void* request) {
                handler(*static_cast<const Request*>(request));
            }};
    }

    /// Hands `request` to its answer; false, and nothing done, while no room answers.
    template <class Request>
    bool send(const Request& request) const {
        const auto found = m_answers.find(std::type_index(typeid(Request)));
        if (found == m_answers.end() || !found->second.context) {
            return false;
        }
        found->second.handler(&request);
        return true;
    }

    /// True while a room answers requests of type `Request`.
    template <class Request>
    bool answered() const {
        const auto found = m_answers.find(std::type_index(typeid(Request)));
        return found != m_answers.end() && found->second.context;
    }

private:
    struct Answer {
        QPointer<QObject> context;
        std::function<void(const void*)> handler;
    };
    std::unordered_map<std::type_index, Answer> m_answers;
};

}  // namespace zr
