package com.example.zanusdk_android;

import com.cardshell.host.HostState;

/** "ZanuSDKAuthTypeGoogle": Google sign-in, initialised with a server client id. */
public final class GoogleAuthModule extends AuthModule {
  public static final String NAME = "ZanuSDKAuthTypeGoogle";

  GoogleAuthModule() {
    super(NAME);
  }

  public void Init(String serverClientID) {
    HostState.record(NAME, "Init", serverClientID);
  }
}
