package com.zanu.androidsupport;

import android.app.Activity;
import android.content.DialogInterface;
import com.cardshell.host.DesktopDialog;
import com.cardshell.host.HostState;

/** Device services and native dialogs of the host layer, answered with the desktop's configured values. */
public final class ConvenientUtils {
  private static final String NAME = "ConvenientUtils";

  private ConvenientUtils() {}

  public static String getDeviceIdentifier(Activity activity) {
    HostState.record(NAME, "getDeviceIdentifier", activity);
    return HostState.deviceIdentifier();
  }

  public static String getLanguage() {
    HostState.record(NAME, "getLanguage");
    return HostState.language();
  }

  public static String getCountry() {
    HostState.record(NAME, "getCountry");
    return HostState.country();
  }

  public static void vibratePhone(Activity activity, int power, int time) {
    HostState.record(NAME, "vibratePhone", activity, power, time);
  }

  public static void downloadAndInstallApk(Activity activity, String url) {
    HostState.record(NAME, "downloadAndInstallApk", activity, url);
  }

  public static void showAlertDialogOK(
      Activity activity, String title, String content, String okTitle, DialogInterface.OnClickListener listener) {
    HostState.record(NAME, "showAlertDialogOK", activity, title, content, okTitle, listener);
    DesktopDialog.show(title, listener, null);
  }

  public static void showAlertDialogOKAndCancel(
      Activity activity,
      String title,
      String content,
      String confirmTitle,
      DialogInterface.OnClickListener confirm,
      String cancelTitle,
      DialogInterface.OnClickListener cancel) {
    HostState.record(
        NAME, "showAlertDialogOKAndCancel", activity, title, content, confirmTitle, confirm, cancelTitle, cancel);
    DesktopDialog.show(title, confirm, cancel);
  }
}
