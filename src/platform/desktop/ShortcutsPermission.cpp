// SPDX-License-Identifier: GPL-3.0-or-later

#include "platform/desktop/ShortcutsPermission.h"

#include <cstdlib>
#include <cstring>
#include <string_view>
#include <systemd/sd-bus.h>

namespace tintaro::shortcutspermission {

namespace {

constexpr const char* kService = "org.freedesktop.impl.portal.PermissionStore";
constexpr const char* kPath = "/org/freedesktop/impl/portal/PermissionStore";
constexpr const char* kInterface = "org.freedesktop.impl.portal.PermissionStore";
constexpr const char* kTable = "gnome";
constexpr const char* kId = "shortcuts-inhibitor";
// GNOME names the program by its desktop entry.
constexpr const char* kApp = "tintaro.desktop";
// The store is started on demand; a desktop that does not answer by then
// has nothing the program could use at start.
constexpr std::uint64_t kTimeoutUs = 1'000'000;

// One call's connection; closed with the call.
struct Bus {
    sd_bus* bus = nullptr;
    Bus() {
        if (sd_bus_open_user(&bus) < 0) {
            bus = nullptr;
        } else {
            sd_bus_set_method_call_timeout(bus, kTimeoutUs);
        }
    }
    ~Bus() { sd_bus_flush_close_unref(bus); }
    Bus(const Bus&) = delete;
    Bus& operator=(const Bus&) = delete;
};

// Reads the a{sas} of a Lookup reply: the answer stored for kApp, if any.
Answer answerIn(sd_bus_message* reply) {
    Answer answer = Answer::None;
    if (sd_bus_message_enter_container(reply, SD_BUS_TYPE_ARRAY, "{sas}") < 0) {
        return Answer::Unknown;
    }
    while (sd_bus_message_enter_container(reply, SD_BUS_TYPE_DICT_ENTRY, "sas") > 0) {
        const char* app = nullptr;
        char** values = nullptr;
        if (sd_bus_message_read(reply, "s", &app) >= 0 && sd_bus_message_read_strv(reply, &values) >= 0) {
            if (app != nullptr && std::strcmp(app, kApp) == 0 && values != nullptr && values[0] != nullptr) {
                const std::string_view value = values[0];
                if (value == "GRANTED") {
                    answer = Answer::Allowed;
                } else if (value == "DENIED") {
                    answer = Answer::Refused;
                }
            }
            for (char** v = values; v != nullptr && *v != nullptr; ++v) {
                std::free(*v);
            }
            std::free(values);
        }
        sd_bus_message_exit_container(reply);
    }
    return answer;
}

} // namespace

bool desktopKeepsAnswers() {
    const char* desktop = std::getenv("XDG_CURRENT_DESKTOP");
    return desktop != nullptr && std::strstr(desktop, "GNOME") != nullptr;
}

Answer storedAnswer() {
    Bus b;
    if (b.bus == nullptr) {
        return Answer::Unknown;
    }
    sd_bus_error error{}; // SD_BUS_ERROR_NULL, without its C compound literal
    sd_bus_message* reply = nullptr;
    Answer answer = Answer::Unknown;
    if (sd_bus_call_method(b.bus, kService, kPath, kInterface, "Lookup", &error, &reply, "ss", kTable, kId) >=
        0) {
        answer = answerIn(reply);
    } else if (sd_bus_error_has_name(&error, "org.freedesktop.portal.Error.NotFound")) {
        answer = Answer::None; // no program's answer stored yet
    }
    sd_bus_message_unref(reply);
    sd_bus_error_free(&error);
    return answer;
}

bool forgetAnswer() {
    Bus b;
    if (b.bus == nullptr) {
        return false;
    }
    sd_bus_error error{}; // SD_BUS_ERROR_NULL, without its C compound literal
    const int result = sd_bus_call_method(b.bus, kService, kPath, kInterface, "DeletePermission", &error,
                                          nullptr, "sss", kTable, kId, kApp);
    sd_bus_error_free(&error);
    return result >= 0;
}

} // namespace tintaro::shortcutspermission
