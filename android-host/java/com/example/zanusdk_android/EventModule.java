package com.example.zanusdk_android;

import com.cardshell.host.HostState;

/** "ZanuSDKEventTypeFacebook" and "ZanuSDKEventTypeAppsflyer": analytics events, recorded only. */
public final class EventModule {
  public static final String FACEBOOK = "ZanuSDKEventTypeFacebook";
  public static final String APPSFLYER = "ZanuSDKEventTypeAppsflyer";

  private final String name;

  EventModule(String name) {
    this.name = name;
  }

  public void logEvent(String eventName, String eventParams) {
    HostState.record(name, "logEvent", eventName, eventParams);
  }
}
