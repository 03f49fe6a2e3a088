package com.example.zanusdk_android;

import com.cardshell.host.HostState;
import com.cardshell.host.Listeners;
import com.example.Permission.PermissionCallbacks;

/** "ZanuSDKPermission": asks for a runtime permission; the desktop waits for it to be granted or denied. */
public final class PermissionModule {
  public static final String NAME = "ZanuSDKPermission";
  public final Listeners<PermissionCallbacks> pending = new Listeners<>();

  public void RequestPermission(String permission, PermissionCallbacks callbacks) {
    HostState.record(NAME, "RequestPermission", permission, callbacks);
    pending.set(callbacks);
  }
}
