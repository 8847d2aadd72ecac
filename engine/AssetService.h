// Loads data assets by key, asynchronously, with reference counts; releases them by key.
// SPDX-License-Identifier: MIT
#pragma once

#include <functional>
#include <map>
#include <memory>
#include <stdexcept>
#include <string>
#include <typeindex>

#include "engine/AssetPaths.h"
#include "engine/Background.h"
#include "engine/Task.h"

namespace engine {

// A loader turns an asset key into a finished object. Loaders run on the background pool, so
// they may read files and parse them but must not touch scene objects. Each asset type has one
// loader, registered by the folder that defines the type (the board reader, the chapter reader).
class AssetService {
public:
    template <class T>
    using Loader = std::function<std::shared_ptr<T>(const std::string& key)>;

    template <class T>
    static void RegisterLoader(Loader<T> loader) {
        Loaders()[std::type_index(typeid(T))] = [loader = std::move(loader)](const std::string& key) {
            return std::static_pointer_cast<void>(loader(key));
        };
    }

    // Completes on the main thread with the loaded asset. A second load of a key already
    // loaded (or loading) shares the same object and counts one more reference. A failed load
    // fails the task with the loader's error and leaves nothing behind.
    template <class T>
    static Task<std::shared_ptr<T>> LoadAsync(std::string key) {
        if (!AssetPaths::IsValidKey(key))
            return Task<std::shared_ptr<T>>::FromException(
                std::make_exception_ptr(std::invalid_argument("invalid asset key \"" + key + "\"")));
        Entry& entry = Entries()[key];
        if (entry.loading.IsValid() && entry.type != std::type_index(typeid(T)))
            return Task<std::shared_ptr<T>>::FromException(std::make_exception_ptr(
                std::logic_error("asset \"" + key + "\" is already loaded as another type")));
        entry.type = std::type_index(typeid(T));
        ++entry.references;
        ++entry.requests;
        if (!entry.loading.IsValid()) {
            auto it = Loaders().find(std::type_index(typeid(T)));
            if (it == Loaders().end()) {
                Entries().erase(key);
                return Task<std::shared_ptr<T>>::FromException(std::make_exception_ptr(
                    std::logic_error("no loader is registered for the asset type of \"" + key + "\"")));
            }
            auto load = it->second;
            entry.loading = RunInBackground([load, key] { return load(key); });
        }
        return Await<T>(entry.loading, key);
    }

    // Drops one reference; the object is forgotten when none is left.
    static void Release(const std::string& key) {
        auto it = Entries().find(key);
        if (it == Entries().end()) return;
        if (--it->second.references <= 0) Entries().erase(it);
    }

    static int ReferenceCount(const std::string& key) {
        auto it = Entries().find(key);
        return it == Entries().end() ? 0 : it->second.references;
    }
    // How many load requests reached the service for a key since it was last forgotten.
    static int RequestCount(const std::string& key) {
        auto it = Entries().find(key);
        return it == Entries().end() ? 0 : it->second.requests;
    }
    static void ReleaseAll() { Entries().clear(); }

private:
    struct Entry {
        Task<std::shared_ptr<void>> loading;
        int references = 0;
        int requests = 0;
        std::type_index type = std::type_index(typeid(void));
    };

    template <class T>
    static Task<std::shared_ptr<T>> Await(Task<std::shared_ptr<void>> loading, std::string key) {
        co_await loading.WhenDone();
        if (loading.IsFaulted()) {
            // A failed load is not cached: the next request tries again.
            auto it = Entries().find(key);
            if (it != Entries().end() && it->second.loading.StatePtr() == loading.StatePtr()) Entries().erase(it);
            std::rethrow_exception(loading.Error());
        }
        co_return std::static_pointer_cast<T>(loading.Result());
    }

    static std::map<std::type_index, Loader<void>>& Loaders() {
        static std::map<std::type_index, Loader<void>> loaders;
        return loaders;
    }
    static std::map<std::string, Entry>& Entries() {
        static std::map<std::string, Entry> entries;
        return entries;
    }
};

} // namespace engine
