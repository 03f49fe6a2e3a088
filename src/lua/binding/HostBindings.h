/*
 * Lets the registration routine call the binding functions without including the headers of the
 * classes they bind. A new binding needs a declaration here and a call in RegisterLuaHostBindings,
 * or that routine will not register it.
 */
#pragma once

// The host's binding files, one function each (RegisterLuaHostBindings calls them).
namespace Runtime {

void BindCrypt();
void BindResourceModule();
void BindAssetBundleManager();
void BindLocalization();
void BindCards();
void BindUIHelpers();
void BindConfiguration();
void BindLuaHost();
void BindLuaComponents();
void BindVersionManager();
void BindNativeInterface();
void BindSDKEvent();
void BindSDKAuth();
void BindSDKPay();
void BindSDKShare();
void BindSDKAnalysis();
void BindSDKAds();
void BindFSVViews();
void BindOSAAdapters();
void BindTextUtils();
void BindResolution();
void BindScreensAndCapture();
void BindUIWidgets();
void BindUIEffects();
void BindScreenClickEffect();

}  // namespace Runtime
