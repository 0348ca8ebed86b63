#pragma once
// Signing the agent in and out of the one application object, on the fake hub (FakeHub.h) as on
// the rig: the login dialog's and the main window's slots invoked by name, as their signals
// reach them, and waits that keep the GUI thread's event loop running.

#include <QString>

namespace testkit {

inline const QString kAgent = QStringLiteral("agent1");
inline const QString kPassword = QStringLiteral("secret");

// Starts a login and returns at once.
void startLogIn(const QString& user = kAgent, const QString& password = kPassword);
// Signs the agent in and waits until the login is done: connected and the workgroup identity
// received (the role signal).
bool logIn(const QString& user = kAgent, const QString& password = kPassword, int timeoutMs = 15000);
// The same unless already signed in as that agent with the identity known (for each test's init).
bool stayLoggedIn(const QString& user = kAgent, const QString& password = kPassword);
// On the fake hub: the server answers the identity with this chat limit and role first, and the
// limit must have arrived.
bool logInAllowing(int maxChats, int role = 0);
// Signs out and waits until the connection thread has ended.
bool logOut(int timeoutMs = 15000);
// Signs out, and in again as the user (on the fake hub the server then takes only this password).
bool logInAgain(const QString& user, const QString& password);

} // namespace testkit
