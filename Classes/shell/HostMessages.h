#pragma once

// The messages the game and its host application send each other over the
// bridge, by name, and the names of their parameters. Every message is named
// here once; the game and its tests use these names.
namespace host_message {

// The game to the host: analytics of a screen (with kScreenName).
inline constexpr const char* kStartFlurry = "startFlurry";
inline constexpr const char* kFinishFlurry = "finishFlurry";
// The game to the host: advertising.
inline constexpr const char* kCallAdmob = "calladmob";
inline constexpr const char* kHideAdmob = "hideAdmob";
inline constexpr const char* kCallAdmobIntersitial = "callAdmobIntersitial";
inline constexpr const char* kCallLeadBoltDialog = "callLeadBoltDialog";
inline constexpr const char* kCallLeadBoltDirectDeal = "callLeadBoltDirectDeal";
inline constexpr const char* kCallExchnager = "callExchnager";
inline constexpr const char* kShowCharBoast = "showCharBoast";
inline constexpr const char* kCalMoreGame = "calMoreGame";
// The game to the host: the run going to and coming back from the background.
inline constexpr const char* kStopSessionIfapplicationInBackGround =
    "stopSessionIfapplicationInBackGround";
inline constexpr const char* kRemoveNotificationBatch = "removeNotificationBatch";
// Both ways: a picture for the gallery (the host answers whether it was saved),
// the device's details for the promotion feed, and the promoted game's page.
inline constexpr const char* kSaveInPhotoGallery = "saveInPhotoGallery";
inline constexpr const char* kGetInformationOfDevice = "getInformationOfDevice";
inline constexpr const char* kOpenCrossPromoteApp = "openCrossPromoteApp";

// Parameters.
inline constexpr const char* kScreenName = "screenName";
inline constexpr const char* kAppURL = "appURL";

} // namespace host_message
