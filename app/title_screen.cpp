/*
 * Shows the title with the region menu, then waits for the key that picks a region or ends the
 * program.
 */
#include "app/title_screen.h"

#include "chartview/region_table.h"
#include "platform/program_end.h"
#include "platform/text_encoding.h"
#include "screen/text_screen.h"

void show_title_screen() {
    put_text(sjis("\n             ＜  Ｏ Ｒ Ｉ Ｋ Ａ  ＞   Ver 5.0V\n"));
    put_text("         Coastal chart plotter and track log for small craft\n");
    put_text("                      orika developers, 2026\n");
    put_text("            Use N.M.E.A.  RMC Sentence\n\n\n");
    put_text(sjis("　　　  番号を選択してください　[ESC] 終了 \n\n"));
    for (const ChartRegion& region : REGION_TABLE) put_text(sjis(region.menu_line));
}

void choose_region(chartview::ChartView& view) {
    for (;;) {
        int key = wait_key();
        // The digit's character becomes the region number, '1' giving 1 and '8' giving 8; a key
        // that is neither a region nor ESC is dropped and the wait goes on.
        if (key >= '1' && key <= '8') {
            select_region(view, key - '0');
            return;
        }
        if (key == KEY_ESC) {
            clear_screen();
            set_video_mode(3);
            platform::end_program(0);
        }
    }
}
