// Singleton<T>: the self-registering manager base, reached as T::Instance().
//
// Lookup is lazy: a registered live instance, else an active T found in the scene, else a new
// object named after the type carrying a fresh T. The registered instance survives scene loads.
// Registering while a live instance exists destroys the newcomer's object, so a second manager
// that arrives with a later scene removes itself. A component that is already the registered
// instance is left alone: that happens when another component's creation step looked the type
// up before this one's creation step ran, and the manager must not destroy itself for it.
#pragma once

#include <string>

#include "engine/scene/Scene.h"
#include "engine/scene/TypeName.h"

template <class T>
class Singleton : public engine::Component {
public:
    static inline engine::Ref<T> instance;

    static T& Instance() {
        if (T* live = instance.Get()) return *live;
        T* found = engine::FindObjectOfType<T>();
        if (!found) {
            engine::GameObject& go =
                engine::CreateGameObject(std::string(engine::TypeNameOf<T>()));
            found = &go.AddComponent<T>();
        }
        instance = found;
        engine::DontDestroyOnLoad(found->gameObject());
        return *found;
    }

    static void SetInstance(T* value) {
        if (!value) return;
        if (T* live = instance.Get()) {
            if (live != value) engine::Destroy(&value->gameObject());
            return;
        }
        instance = value;
        engine::DontDestroyOnLoad(value->gameObject());
    }

    void Awake() override { SetInstance(static_cast<T*>(this)); }
};
