package com.velkra.sdk.standin;

import java.io.IOException;
import java.io.StringReader;
import java.util.ArrayList;
import java.util.List;
import java.util.Properties;

/**
 * How the stand-in behaves. The game reads and checks its settings file and hands the values over
 * as properties (the member names of that file, sections joined with dots), so both stand-ins of
 * the desktop share one settings file and one reader of it.
 */
final class Settings {
    static final class Offer {
        final String title;
        final int coins;

        Offer(String title, int coins) {
            this.title = title;
            this.coins = coins;
        }
    }

    boolean organic;
    String network = "Velkra Demo Network";
    String adgroup = "demo-adgroup";
    double initDelay = 0.5;
    double rewardedFill = 1, rewardedLoad = 2, rewardedShow = 15;
    double interstitialFill = 1, interstitialLoad = 2, interstitialShow = 5;
    double offerwallFill = 1;
    final List<Offer> offers = new ArrayList<>();
    String cashoutPolicy = "accept";
    int minDays;
    int minAdViews;
    double reviewSeconds = 1;
    long seed;

    static Settings read(String text) {
        final Properties p = new Properties();
        try {
            p.load(new StringReader(text));
        } catch (IOException | IllegalArgumentException e) {
            StandIn.log("the settings cannot be read (" + e.getMessage() + "); the defaults are used");
            return new Settings();
        }
        final Settings s = new Settings();
        s.organic = Boolean.parseBoolean(p.getProperty("organic", "false"));
        s.network = p.getProperty("network", s.network);
        s.adgroup = p.getProperty("adgroup", s.adgroup);
        s.initDelay = number(p, "init_delay", s.initDelay);
        s.rewardedFill = number(p, "rewarded.fill", s.rewardedFill);
        s.rewardedLoad = number(p, "rewarded.load_seconds", s.rewardedLoad);
        s.rewardedShow = number(p, "rewarded.show_seconds", s.rewardedShow);
        s.interstitialFill = number(p, "interstitial.fill", s.interstitialFill);
        s.interstitialLoad = number(p, "interstitial.load_seconds", s.interstitialLoad);
        s.interstitialShow = number(p, "interstitial.show_seconds", s.interstitialShow);
        s.offerwallFill = number(p, "offerwall.fill", s.offerwallFill);
        final int count = (int) number(p, "offerwall.offers", 0);
        for (int i = 0; i < count; ++i)
            s.offers.add(new Offer(p.getProperty("offerwall.offer." + i + ".title", ""),
                    (int) number(p, "offerwall.offer." + i + ".coins", 0)));
        s.cashoutPolicy = p.getProperty("cashout.policy", s.cashoutPolicy);
        s.minDays = (int) number(p, "cashout.min_days", 0);
        s.minAdViews = (int) number(p, "cashout.min_ad_views", 0);
        s.reviewSeconds = number(p, "cashout.review_seconds", s.reviewSeconds);
        s.seed = (long) number(p, "seed", 0);
        return s;
    }

    private static double number(Properties p, String key, double fallback) {
        final String value = p.getProperty(key);
        if (value == null) return fallback;
        try {
            return Double.parseDouble(value);
        } catch (NumberFormatException e) {
            StandIn.log("setting " + key + " is not a number; the default is kept");
            return fallback;
        }
    }
}
