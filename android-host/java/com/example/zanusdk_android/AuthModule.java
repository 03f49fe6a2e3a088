package com.example.zanusdk_android;

import com.cardshell.host.HostState;
import com.cardshell.host.Listeners;
import com.example.Login.ZanuSDKLoginEvent;

/** A sign-in module: Login answers with the configured sign-in result, LoginOut with a sign-out. */
public class AuthModule {
  private final String name;
  public final Listeners<ZanuSDKLoginEvent> listener = new Listeners<>();

  AuthModule(String name) {
    this.name = name;
  }

  protected String name() {
    return name;
  }

  public void SetSDKLoginEvent(ZanuSDKLoginEvent event) {
    HostState.record(name, "SetSDKLoginEvent", event);
    listener.set(event);
  }

  public void Login() {
    HostState.record(name, "Login");
    Object[] result = HostState.signInResult();
    if (result != null) reportSignIn((Integer) result[0], (String) result[1]);
  }

  public void LoginOut() {
    HostState.record(name, "LoginOut");
    reportSignOut();
  }

  public boolean HasPreLogin() {
    HostState.record(name, "HasPreLogin");
    return HostState.hasPreLogin();
  }

  /** Hands a sign-in result to the registered listener; false when none is registered. */
  public boolean reportSignIn(int code, String data) {
    ZanuSDKLoginEvent event = listener.get();
    if (event == null) return false;
    HostState.deliver(() -> event.onLogin(code, data));
    return true;
  }

  public boolean reportSignOut() {
    ZanuSDKLoginEvent event = listener.get();
    if (event == null) return false;
    HostState.deliver(event::onLoginOut);
    return true;
  }
}
