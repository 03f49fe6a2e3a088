package com.zanu.androidsupport.Notch;

import android.app.Activity;
import com.cardshell.host.HostState;

/** The display cutout of the device; the desktop reports its configured height. */
public final class Notch {
  private static final Notch INSTANCE = new Notch();

  private Notch() {}

  public static Notch getInstance() {
    HostState.record("Notch", "getInstance");
    return INSTANCE;
  }

  public String getHeight(Activity activity) {
    HostState.record("Notch", "getHeight", activity);
    return HostState.notchHeight();
  }
}
