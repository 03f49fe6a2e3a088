package com.cardshell.host;

import android.content.DialogInterface;
import com.example.Permission.PermissionCallbacks;
import com.example.SelectImage.GetImageCallback;
import com.example.zanusdk_android.AuthModule;
import com.example.zanusdk_android.PayModule;
import com.example.zanusdk_android.PermissionModule;
import com.example.zanusdk_android.SelectImageModule;
import com.example.zanusdk_android.ShareModule;
import com.example.zanusdk_android.ZanuSDK;
import java.nio.file.Path;

/**
 * What tests and the desktop runner use to play the phone's part: the values the host layer answers
 * with, the calls it received, and the user's actions (pressing a dialog button, picking an image,
 * granting a permission, finishing a sign-in). Results reach their listeners on the host's callback
 * thread; {@link #awaitIdle} waits until everything triggered so far was delivered.
 */
public final class HostControl {
  private HostControl() {}

  /** Back to the default answers, no recorded calls, no open dialogs or pending picks. */
  public static void reset() {
    HostState.reset();
    DesktopDialog.closeAll();
    selectImage().pending.clear();
    permission().pending.clear();
  }

  public static String calls() {
    return HostState.calls();
  }

  public static void clearCalls() {
    HostState.clearCalls();
  }

  public static void setLanguage(String language) {
    synchronized (HostState.class) {
      HostState.language = language;
    }
  }

  public static void setCountry(String country) {
    synchronized (HostState.class) {
      HostState.country = country;
    }
  }

  public static void setDeviceIdentifier(String id) {
    synchronized (HostState.class) {
      HostState.deviceIdentifier = id;
    }
  }

  public static void setNotchHeight(String height) {
    synchronized (HostState.class) {
      HostState.notchHeight = height;
    }
  }

  public static void setAppLink(String link) {
    synchronized (HostState.class) {
      HostState.appLink = link;
    }
  }

  public static void setHasPreLogin(boolean value) {
    synchronized (HostState.class) {
      HostState.hasPreLogin = value;
    }
  }

  /** The result every later Login() of a sign-in module reports. */
  public static void setSignInResult(int code, String data) {
    synchronized (HostState.class) {
      HostState.signInCode = code;
      HostState.signInData = data;
    }
  }

  /** The result every later buy() reports to the purchase listener. */
  public static void setPurchaseResult(int code, String data) {
    synchronized (HostState.class) {
      HostState.purchaseCode = code;
      HostState.purchaseData = data;
    }
  }

  /** The result every later consoumePurche() reports to its listener. */
  public static void setConsumeResult(int code, String data) {
    synchronized (HostState.class) {
      HostState.consumeCode = code;
      HostState.consumeData = data;
    }
  }

  /**
   * The folder that plays the phone's photo library: every later select() is answered at once, on
   * the callback thread, with its newest picture. Null or empty: no library, a pick waits for
   * {@link #deliverImage}, as it does when the folder holds no picture.
   */
  public static void setPhotoLibrary(String folder) {
    synchronized (HostState.class) {
      HostState.photoLibrary = folder == null || folder.isEmpty() ? null : Path.of(folder);
    }
  }

  public static int openDialogCount() {
    return DesktopDialog.openCount();
  }

  /** Presses the OK (-1) or cancel (-2) button of the newest dialog; false when none is open. */
  public static boolean pressDialogButton(int which) {
    return DesktopDialog.press(which);
  }

  public static boolean pressDialogOK() {
    return pressDialogButton(DialogInterface.BUTTON_POSITIVE);
  }

  public static boolean pressDialogCancel() {
    return pressDialogButton(DialogInterface.BUTTON_NEGATIVE);
  }

  /** Delivers a picked image to the latest select() listener; false when no pick is pending. */
  public static boolean deliverImage(String base64, int width, int height) {
    GetImageCallback callback = selectImage().pending.get();
    if (callback == null) return false;
    selectImage().pending.clear();
    HostState.deliver(() -> callback.onGetImage(base64, width, height));
    return true;
  }

  public static boolean grantPermission(String permission) {
    PermissionCallbacks callbacks = takePermissionRequest();
    if (callbacks == null) return false;
    HostState.deliver(() -> callbacks.onPermissionsGranted(permission));
    return true;
  }

  public static boolean denyPermission(String permission) {
    PermissionCallbacks callbacks = takePermissionRequest();
    if (callbacks == null) return false;
    HostState.deliver(() -> callbacks.onPermissionsDenied(permission));
    return true;
  }

  /** Reports a sign-in result from the module of that name; false without a registered listener. */
  public static boolean reportSignIn(String module, int code, String data) {
    return ((AuthModule) ZanuSDK.module(module)).reportSignIn(code, data);
  }

  public static boolean reportSignOut(String module) {
    return ((AuthModule) ZanuSDK.module(module)).reportSignOut();
  }

  public static boolean reportPurchase(int code, String data) {
    return ((PayModule) ZanuSDK.module(PayModule.NAME)).reportPurchase(code, data);
  }

  public static boolean reportShare(int code, String data) {
    return ((ShareModule) ZanuSDK.module(ShareModule.NAME)).reportShare(code, data);
  }

  /** Waits until every callback triggered so far has run on the callback thread. */
  public static void awaitIdle() throws Exception {
    HostState.awaitIdle();
  }

  private static PermissionCallbacks takePermissionRequest() {
    PermissionCallbacks callbacks = permission().pending.get();
    permission().pending.clear();
    return callbacks;
  }

  private static SelectImageModule selectImage() {
    return (SelectImageModule) ZanuSDK.module(SelectImageModule.NAME);
  }

  private static PermissionModule permission() {
    return (PermissionModule) ZanuSDK.module(PermissionModule.NAME);
  }
}
