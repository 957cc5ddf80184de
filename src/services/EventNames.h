#pragma once

/// The members of `LogHelper` that name events, each with its first text.
#define DISCHOST_EVENT_NAMES(X)                                                                                        \
    X(DISCONNECTION, "DISCONNECTION_IN_GAME")                                                                          \
    X(USER_DATA_MISSING, "USER_DATA_MISSING")                                                                          \
    X(PLAYER_JOIN_ROOM_MULTIPLE, "PLAYER_JOIN_ROOM_MULTIPLE")                                                          \
    X(ROOM_IS_FULL, "ROOM_IS_FULL")                                                                                    \
    X(READ_AI_DATA_ERROR, "READ_AI_DATA_ERROR")                                                                        \
    X(CLIENT_EXIT_GAME_OVER, "CLIENT_EXIT_GAME_OVER")                                                                  \
    X(CLIENT_EXIT_GAME_NOT_INIT, "CLIENT_EXIT_GAME_NOT_INIT")                                                          \
    X(SOMEONE_NOT_JOIN_ROOM, "SOMEONE_NOT_JOIN_ROOM")                                                                  \
    X(REMATCH_FAILD, "REMATCH_FAILD")                                                                                  \
    X(POST_GAME_RESULT_FAILD, "POST_GAME_RESULT_FAILD")                                                                \
    X(POST_GAME_RESULT_AND_CLOSE_ROOM, "POST_GAME_RESULT_AND_CLOSE_ROOM")                                              \
    X(RECONNECT_BUT_GAME_IS_OVER, "RECONNECT_BUT_GAME_IS_OVER")                                                        \
    X(DRAW_GET_SCENE_ERROR, "DRAW_GET_SCENE_ERROR")                                                                    \
    X(DRAW_GET_AI_ERROR, "DRAW_GET_AI_ERROR")                                                                          \
    X(WEB_LOGIN_FAILD, "WEB_LOGIN_FAILD")                                                                              \
    X(HOT_UPDATE_FAILD, "HOT_UPDATE_FAILD")                                                                            \
    X(JOIN_ROOM, "JOIN_ROOM")                                                                                          \
    X(USE_DIAMONDS, "USE_DIAMONDS")                                                                                    \
    X(EVENT_BUY, "EVENT_BUY")                                                                                          \
    X(BUY_CLICK, "BUY_CLICK")                                                                                          \
    X(BUY_STORE_SUCCESS, "BUY_STORE_SUCCESS")                                                                          \
    X(BUY_FINAL_SUCCESS, "BUY_FINAL_SUCCESS")                                                                          \
    X(BUY_FAILED, "BUY_FAILED")                                                                                        \
    X(BUY_USER_CANCEL, "BUY_USER_CANCEL")                                                                              \
    X(BUY_CODE, "BUY_CODE")                                                                                            \
    X(AF_PURCHASE, "af_purchase")                                                                                      \
    X(AF_CURRENCY, "af_currency")                                                                                      \
    X(AF_REVENUE, "af_revenue")                                                                                        \
    X(REWARD_VIDEO, "REWARD_VIDEO")                                                                                    \
    X(REWARD_REQUEST, "REWARD_REQUEST")                                                                                \
    X(REWARD_SHOW, "REWARD_SHOW")                                                                                      \
    X(REWARD_FINISH, "REWARD_FINISH")                                                                                  \
    X(CHOOSE_BALL_IN_GAME, "CHOOSE_BALL_IN_GAME")                                                                      \
    X(BI_PLAYERID, "playerid")                                                                                         \
    X(GAME_RESULT_WIN_OR_LOSE, "GAME_RESULT_WIN_OR_LOSE")                                                              \
    X(PLAY_WITH_AI, "PLAY_WITH_AI")                                                                                    \
    X(AI_WIN, "AI_WIN")                                                                                                \
    X(PLAYER_WIN, "PLAYER_WIN")                                                                                        \
    X(GAME_COUNT, "GAME_COUNT")                                                                                        \
    X(PLAY_WITH_PLAYER, "PLAY_WITH_PLAYER")                                                                            \
    X(TOUR, "TOUR")                                                                                                    \
    X(TOUR_RESULT, "TOUR_RESULT")                                                                                      \
    X(SCENE_FILE_ERROR, "SCENE_FILE_ERROR")
