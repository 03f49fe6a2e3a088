package com.example.zanusdk_android;

import com.cardshell.host.HostState;

/** "ZanuSDKLinkTypeIAP": app-link parameters; answers with the configured app-link text. */
public final class LinkModule {
  public static final String NAME = "ZanuSDKLinkTypeIAP";

  public String resetLink() {
    HostState.record(NAME, "resetLink");
    return HostState.appLink();
  }
}
