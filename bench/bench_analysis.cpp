// Parsing time of one page of each document layout the receipt engine distinguishes.
#include "analysis/OCRService.h"
#include "core/Clock.h"

#include <benchmark/benchmark.h>

#include <QString>

using namespace kestrova;

namespace {

// What surrounds the articles on a typical one-page invoice.
const char *const kHeader = "Siège social : 12 avenue des Frères Lumière 69008 Lyon\n"
                            "SIRET 123 456 789 00012 - TVA intracommunautaire FR12 123456789\n"
                            "Tél. 04 72 00 00 00 - contact@exemple.fr\n"
                            "Client : M. Jean Martin\n"
                            "8 rue de la République\n"
                            "69002 Lyon\n"
                            "N° client 000451287\n"
                            "Vendeur : Sophie\n";

// Appended after every page's body, so each case parses the same header and footer text and only
// the store line and body differ between benchmarks.
const char *const kFooter = "Conditions générales de vente disponibles en magasin et sur notre site.\n"
                            "Les produits bénéficient de la garantie légale de conformité de 2 ans.\n"
                            "Garantie commerciale : voir conditions du fabricant.\n"
                            "Pièces détachées disponibles pendant 10 ans selon le fabricant.\n"
                            "Mode de paiement : carte bancaire\n"
                            "Paiement reçu le jour de l'achat, aucun escompte pour paiement anticipé.\n"
                            "Pénalités de retard : trois fois le taux d'intérêt légal.\n"
                            "Indemnité forfaitaire pour frais de recouvrement : 40,00 €\n"
                            "Reprise gratuite de votre ancien appareil lors de la livraison.\n"
                            "Conservez ce document, il vous sera demandé en cas de panne.\n"
                            "Service client du lundi au samedi de 9h à 19h.\n"
                            "Merci de votre confiance et à bientôt.\n";

// One benchmark case: `name` becomes the suffix of the registered benchmark's name, and the parsed
// text is `store`, then kHeader, then `body`, then kFooter, in that order.
struct Page {
    const char *name;
    const char *store;
    const char *body;
};

// Nine cases, one for each layout. Each is registered as its own benchmark named
// "parseWarrantyInfo/" plus its `name`, so layouts can be compared against each other.
const Page kPages[] = {
    {"till_ticket", "ELECTRO DEPOT VILLEFRANCHE\n",
     "Ticket du 14/06/2025 à 16h05\nLL FRONT HOOVER H3W 49TE\n12345678 1 X 399,99 = 399,99\n"
     "Garantie jusqu'au 14/06/2028\nTUYAU VIDANGE 2M\n23456789 1 x 9,99 = 9,99\nMO GRIL VALBERG 25L\n"
     "34567890 1 X 129,00 = 129,00\nGarantie jusqu'au 14/06/2027\nTOTAL TTC 538,98\nCB 538,98\n"},
    {"part_number_rows", "Apple Store Opéra\n",
     "Facture du 05/09/2025\nN° Référence Désignation Qté Prix unitaire TTC Montant HT Montant TTC\n"
     "0000010 MLY33FN/A MBA 13 M3 8GO 256GO Pays CN 1 1199,00 999,17 1199,00\n"
     "0000020 MXK53ZM/A Clavier Magic Keyboard Pays CN 1 119,00 99,17 119,00\n"
     "0000030 MQD83ZM/A AIRPODS PRO 2 Pays CN 1 279,00 232,50 279,00\nTotal TTC 1597,00 EUR\n"},
    {"rows_priced_next_line", "Apple Store Part-Dieu\n",
     "Facture du 02/10/2025\n0000010 MGN63FN/A MBA 13 M1 8GO 256GO Pays d'origine : Chine\n"
     "Quantité 1 Prix 1 099,00 €\n0000020 MQD83ZM/A AIRPODS PRO 2\nQuantité 1 Prix 279,00 €\n"
     "Total TTC 1 378,00 €\n"},
    {"part_number_blocks", "Boutique Mac Lyon\n",
     "Facture du 20/11/2025\n00010\nCode article\nMLY33FN/A MacBook Air Pays d'origine CN\n"
     "1 999,00 1199,00 200,00\n00020\nCode article\nMXK53ZM/A Clavier Magic Keyboard\n1 99,17 119,00 19,83\n"
     "00030\nTotal TTC 1 318,00 €\n"},
    {"loose_part_numbers", "Boutique Mac Lyon\n",
     "Commande web du 03/12/2025\nRéf. MLY33FN/A MacBook Air 13 Pays CN\nPrix 1 199,00 €\n"
     "Réf. MQD83ZM/A AIRPODS PRO 2\nPrix 279,00 €\nTotal 1 478,00 €\n"},
    {"coded_invoice", "Comptoir Électroménager\n",
     "Facture 2025-0458 du 08/07/2025\nDésignation Qté Prix net\n0123-4567\nBOSCH\nLave-vaisselle "
     "SMS2ITW08E\n"
     "499,00 20,00\n0234-5678\nPlaque induction 3 foyers\n349,00 20,00\nTotal HT 706,67\nTotal TTC 848,00\n"},
    {"vat_receipt", "Maison Connectée SARL\n",
     "Commande n° 88412 - date d'achat : 17/04/2025\nDésignation TVA Qté Prix unitaire (TTC) Montant (TTC)\n"
     "SA-WW90 Lave-linge Samsung 9 kg (blanc)\n20 % 1 499,00 499,00\nÉco-participation 10,00\n"
     "Casque audio Bluetooth 20 % 1 89,99 89,99\nSous-total 598,99\nFrais de port 0,00\n"},
    {"generic_lines", "Darty Bron\n",
     "Le 22.03.2025\n2 Câble USB-C 19,99 €\n1 Aspirateur balai Dyson V15 549,00 €\n1 Frais de livraison 9,90 "
     "€\n"
     "Total 588,89 €\nGarantie 2 ans\n"},
    {"no_product_lines", "Boulangerie du Centre\n",
     "Achat le 11/01/2026\nPain de campagne\nCroissants x 4\nMerci de votre visite\nTotal : 8,50\n"},
};

// Everything before the loop is setup and is not timed. Only the repeated parseWarrantyInfo call
// on an already assembled string counts.
void parsePage(benchmark::State &state, const Page &page)
{
    // A fixed clock, noon on 10 January 2026 in Paris, so any reading of the current time by the
    // service gives the same value on every run.
    const FixedClock clock(QDateTime(QDate(2026, 1, 10), QTime(12, 0), QTimeZone("Europe/Paris")),
                           QTimeZone("Europe/Paris"));
    // Built once per benchmark and reused across iterations, so the service's construction cost
    // stays out of the measured time.
    const OCRService service(clock);
    // The literals hold accented characters, so each piece is decoded as UTF-8 before the four
    // pieces are joined in store, header, body, footer order.
    const QString text = QString::fromUtf8(page.store) + QString::fromUtf8(kHeader) +
                         QString::fromUtf8(page.body) + QString::fromUtf8(kFooter);
    // DoNotOptimize keeps the parse result observable, so the compiler cannot drop the call as
    // having no effect.
    for (auto _ : state)
        benchmark::DoNotOptimize(service.parseWarrantyInfo(text));
}

// The lambda runs during static initialization, before BENCHMARK_MAIN's main starts. That way
// every case in kPages is already registered when the runner lists and runs benchmarks.
const bool kRegistered = [] {
    for (const Page &page : kPages) {
        // Each case reports in microseconds, is run 5 times, and only the aggregates over those
        // repetitions are printed, not each repetition.
        benchmark::RegisterBenchmark((std::string("parseWarrantyInfo/") + page.name).c_str(), parsePage, page)
            ->Unit(benchmark::kMicrosecond)
            ->Repetitions(5)
            ->ReportAggregatesOnly(true);
    }
    // The returned value only gives the lambda something to initialize the constant with.
    // Registration happens as a side effect of evaluating it.
    return true;
}();

} // namespace

// Supplies main, which parses the benchmark command line and runs the cases registered above.
BENCHMARK_MAIN();
