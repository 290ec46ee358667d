#pragma once
// Connecting a Google account as a desktop program does it: Google's consent
// page opens in the user's browser, the answer comes back to a one-shot HTTP
// listener on 127.0.0.1, PKCE (S256) and a random state prove that it answers
// this attempt, the code is exchanged for tokens, the e-mail address is asked
// for, the tokens are stored and a first calendar sync runs.
//
// The listener answers only GET /oauth2redirect carrying the attempt's state;
// any other request (a favicon, a stray tab, another local program) gets an
// error page and the wait goes on. One sign-in runs at a time.
#include <chrono>
#include <memory>
#include <string>

#include "platform/opener.h"
#include "services/app_context.h"
#include "services/calendar_sync.h"
#include "services/google_token.h"
#include "services/services_state.h"

namespace lumox::services {

inline constexpr const char* kSignInTimedOut = "Google sign-in timed out.";
inline constexpr const char* kSignInNotVerified = "Google OAuth response could not be verified.";
inline constexpr const char* kSignInOAuthError = "Google returned an OAuth error: ";
inline constexpr const char* kSignInNoBrowser = "Unable to open Google sign-in in your browser.";
inline constexpr const char* kSignInNoRefreshToken = "Google did not return a refresh token. Disconnect and connect again.";
inline constexpr const char* kSignInNotConfigured =
    "Google sign-in is not configured: no OAuth client id is installed.";
inline constexpr const char* kSignInAlreadyRunning = "A Google sign-in is already in progress.";
inline constexpr const char* kCalendarConnected = "Google Calendar connected.";

inline constexpr const char* kPageConnected = "Lumox Calendar is connected. You can close this tab.";
inline constexpr const char* kPageCancelled = "Lumox Calendar connection was cancelled. You can close this tab.";
inline constexpr const char* kPageNotVerified =
    "Lumox Calendar could not verify Google's response. You can close this tab.";
inline constexpr const char* kPageNotFound = "Not found.";

struct SignInLimits {
    std::chrono::milliseconds wait{180000};  // for the browser's redirect
    std::chrono::milliseconds read{5000};    // for one request once connected
};

struct SignInDeps {
    GoogleClient client;                    // configuration, HTTP, clock
    std::shared_ptr<platform::Opener> opener;  // the platform's when empty
    SignInLimits limits;
};
SignInDeps default_sign_in_deps();

// The browser part and the token exchange; the token file is written on
// success. Returns the failure text, empty on success.
std::string sign_in_to_google(const SignInDeps& deps);

// Whether a sign-in is running now.
bool google_sign_in_running();

// One whole connect: the sign-in, then a sync whatever its outcome; the
// calendar section of the services state is replaced and the snapshot taken
// with that swap returned. While another connect runs it changes nothing
// and returns the current snapshot with kSignInAlreadyRunning as its status.
ServicesSnapshot connect_google_calendar(const AppContext& context, const SignInDeps& deps,
                                         const CalendarSyncDeps& sync = {});
ServicesSnapshot connect_google_calendar(const AppContext& context);

}  // namespace lumox::services
